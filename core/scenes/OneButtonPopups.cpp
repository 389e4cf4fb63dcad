/*
 * Builds the one-button popups from a single recipe, so the three templates differ in name and
 * panel size alone. Asking for a template creates no objects: the function stored in it fills the
 * popup's object when it is run, laying out the content with popup_look, wiring the manager to it
 * and hiding it last.
 */
#include "core/scenes/OneButtonPopups.h"

#include "core/OneBtn_popupManager.h"
#include "core/scenes/PopupLook.h"
#include "platform/engine/Engine.h"

namespace popup_templates {
namespace {

using namespace popup_look;

struct OneButtonSize {
    int panel_width;
    int panel_height;
};

constexpr int kButtonWidth = 240;

void build(engine::GameObject& popup, const OneButtonSize& size) {
    make_layer(popup, kPopupDepth);
    engine::GameObject& root = popup.engine().create_object("root", &popup);
    add_backdrop(root, "dim");
    add_panel(root, "panel", size.panel_width, size.panel_height);
    auto& manager = popup.add<OneBtn_popupManager>();
    manager.labelMsg = add_label(root, "labelMsg", "", size.panel_width - kTextInset,
                                 kMessageFontSize, kTextColor, 3, 0, kMessageY);
    const float button_y = button_row_y(size.panel_height);
    manager.btnObj = add_button(root, "btnObj", ok_caption(), ButtonKind::primary, kButtonWidth, 0,
                                button_y, popup)
                         .ref();
    manager.root = root.ref();
    // Only the content is switched off; the popup's own object, which carries the manager, is left
    // as it was.
    root.set_active(false);
}

engine::Template one_button(const char* name, OneButtonSize size) {
    // The size is captured by value because the stored function outlives this call.
    return {name, [size](engine::GameObject& popup) { build(popup, size); }};
}

}  // namespace

engine::Template one_button_popup() {
    return one_button("oneBtn_popup", {560, 330});
}

engine::Template one_button_popup_big() {
    return one_button("oneBtn_popup_big", {580, 470});
}

engine::Template one_button_popup_very_big() {
    return one_button("oneBtn_popup_veryBig", {600, 760});
}

}  // namespace popup_templates
