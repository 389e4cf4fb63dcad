/*
 * Builds the loading cover from two parts that can fade on their own: a white background that also
 * blocks taps, and a spinner that turns in a loop. Each part gets its own alpha tween, and the
 * manager holds a reference to each object.
 */
#include "core/scenes/LoadingCover.h"

#include "core/LoadingObj_withBackground_manager.h"
#include "core/scenes/PopupLook.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/TransformTween.h"

namespace popup_templates {
namespace {

using namespace popup_look;

constexpr float kCoverSpinnerY = 0.0f;
constexpr float kCoverTurnSeconds = 1.2f;
constexpr float kCoverFadeSeconds = 1.0f;
constexpr float kCoverSpinnerFadeSeconds = 0.5f;

void build_loading_cover(engine::GameObject& cover) {
    make_layer(cover, kCoverDepth);
    auto& manager = cover.add<LoadingObj_withBackground_manager>();

    widgets::Sprite& bg = add_sprite(cover, "bgObj", "rect", kBackdropSize, kBackdropSize,
                                     widgets::Color::white(), 0);
    bg.object().add<widgets::BoxCollider>().auto_fit = true;  // nothing behind takes a tap
    // Both fades go from 1 to 0, the background's in 1 second and the spinner's in 0.5, so if
    // started together the spinner is gone first.
    add_fade(bg.object(), 1.0f, 0.0f, kCoverFadeSeconds);
    manager.bgObj = bg.object().ref();

    engine::GameObject& spinner =
        add_spinner(cover, "progress_obj", 0, kCoverSpinnerY, kPrimaryColor, 1);
    // A panel of its own, above the cover's, so the spinner's alpha tween fades every dot.
    make_layer(spinner, kCoverDepth + 1);
    auto& turn = spinner.add<widgets::TweenRotation>();
    // A whole turn ends at the same angle as zero, so a loop starting from zero repeats without a
    // jump.
    turn.to = {0.0f, 0.0f, -360.0f};
    turn.set_duration(kCoverTurnSeconds);
    turn.set_style(widgets::TweenStyle::loop);
    add_fade(spinner, 1.0f, 0.0f, kCoverSpinnerFadeSeconds);
    manager.progress_obj = spinner.ref();
}

}  // namespace

engine::Template loading_cover() {
    return {"loading_obj_with_whiteBG", build_loading_cover};
}

}  // namespace popup_templates
