/*
 * Fills the transit scene with two separate objects: the manager that moves on to the next scene,
 * and a UI root whose flat background at depth 0 lies under the spinner at depth 1.
 */
#include "clips/scenes/AfterStudyScene.h"

#include "clips/AfterStudyVesk_manager.h"
#include "clips/scenes/StudyLook.h"
#include "core/scenes/PopupLook.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/UiRoot.h"

namespace clip_scenes {
namespace {

constexpr int kFullSize = 4000;

}  // namespace

void build_after_study(engine::Engine& engine) {
    engine.create_object("0_SceneManager").add<AfterStudyVesk_manager>();
    engine::GameObject& root = widgets::make_ui_root(engine, "UI Root");
    popup_look::add_sprite(root, "background", "rect", kFullSize, kFullSize,
                           study_look::kBackgroundColor, 0);
    popup_look::add_spinner(root, "spinner", 0, 0, study_look::kMutedTextColor, 1);
}

}  // namespace clip_scenes
