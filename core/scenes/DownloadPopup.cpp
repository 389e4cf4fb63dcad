/*
 * Builds the download popup's object tree and gives its manager references to the parts it works
 * with: message label, progress bar, cancel button and root. The template pairs a name with the
 * builder, so the tree comes into being when an object is created from it.
 */
#include "core/scenes/DownloadPopup.h"

#include "core/Download_popupManager.h"
#include "core/scenes/PopupLook.h"
#include "platform/engine/Engine.h"

namespace popup_templates {
namespace {

using namespace popup_look;

constexpr int kPanelWidth = 560;
constexpr int kPanelHeight = 360;
constexpr float kMessageTextY = 80.0f;
constexpr float kBarY = -10.0f;
constexpr int kBarWidth = 440;
constexpr int kBarHeight = 22;
constexpr int kButtonWidth = 240;

// Read once while the popup is built, so a later language change does not reach this caption from
// here.
std::string cancel_caption() {
    return english_mode() ? "Cancel" : "취소";
}

void build_download_popup(engine::GameObject& popup) {
    make_layer(popup, kPopupDepth);
    engine::Engine& engine = popup.engine();
    auto& manager = popup.add<Download_popupManager>();
    engine::GameObject& root = engine.create_object("root", &popup);
    add_backdrop(root, "dim");
    add_panel(root, "panel", kPanelWidth, kPanelHeight);
    manager.label_msg = add_label(root, "label_msg", "", kPanelWidth - kTextInset, kMessageFontSize,
                                  kTextColor, 3, 0, kMessageTextY);

    manager.progressBar = add_progress_bar(root, "progressBar", kBarWidth, kBarHeight, 3, 0, kBarY);

    manager.btnX = add_button(root, "btnX", cancel_caption(), ButtonKind::secondary, kButtonWidth,
                              0, button_row_y(kPanelHeight), popup)
                       .ref();
    manager.root = root.ref();
    // Only `root` is switched off; the popup object carrying the manager stays active.
    root.set_active(false);
}

}  // namespace

engine::Template download_popup() {
    return {"download_popup", build_download_popup};
}

}  // namespace popup_templates
