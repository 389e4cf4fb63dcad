#pragma once
// The page both test-only hand-offs to the study scenes show (tests/support/advert_study,
// tests/support/clip_study): the status line "entry_status" and the card "go_study", hidden
// until the entry is ready, which sends a method to the entry's controller. Header-only; links
// core.
#include <string>

#include "core/scenes/PopupLook.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/UiRoot.h"

namespace testkit {

struct EntryPage {
    widgets::Label* status = nullptr;
    engine::GameObject* go_study = nullptr;
};

// The entry's page in the scene being built; the card is hidden.
inline EntryPage build_entry_page(engine::Engine& engine, engine::GameObject& controller,
                                  const std::string& method) {
    engine::GameObject& root = widgets::make_ui_root(engine, "UI Root");
    popup_look::add_sprite(root, "background", "rect", 4000, 4000,
                           widgets::Color::from_bytes(244, 246, 250), 0);
    EntryPage page;
    page.status = &popup_look::add_label(root, "entry_status", "", 640, 30, popup_look::kTextColor,
                                         1, 0, 200);
    engine::GameObject& go =
        popup_look::add_tappable(root, "go_study", "rounded", 300, 90, popup_look::kPrimaryColor, 1,
                                 0, 0, controller, method);
    popup_look::add_label(go, "Label", "학습하기", 280, 32, widgets::Color::white(), 2);
    go.set_active(false);
    page.go_study = &go;
    return page;
}

}  // namespace testkit
