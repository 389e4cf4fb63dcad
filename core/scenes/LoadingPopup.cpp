/*
 * Builds the loading popup with two indicators in one place, a spinner and a progress bar, above a
 * message line. The manager gets references to both indicators, the dimming layer, the label and
 * `root`, and the popup starts hidden.
 */
#include "core/scenes/LoadingPopup.h"

#include "core/Loading_popupObj.h"
#include "core/scenes/PopupLook.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/ProgressBar.h"

namespace popup_templates {
namespace {

using namespace popup_look;

constexpr int kPanelWidth = 520;
constexpr int kPanelHeight = 300;
constexpr float kIndicatorY = 62.0f;
constexpr float kLoadingTextY = -52.0f;
constexpr int kLoadingFontSize = 28;
constexpr int kBarWidth = 400;
constexpr int kBarHeight = 18;

void build_loading_popup(engine::GameObject& popup) {
    make_layer(popup, kLoadingPopupDepth);
    engine::Engine& engine = popup.engine();
    auto& manager = popup.add<Loading_popupObj>();
    engine::GameObject& root = engine.create_object("root", &popup);
    engine::GameObject& dim = add_backdrop(root, "dimdObj");
    dim.get<widgets::BoxCollider>()->set_enabled(false);  // show() turns it on
    manager.dimdObj = dim.ref();
    add_panel(root, "panel", kPanelWidth, kPanelHeight);
    manager.progressObj = add_spinner(root, "progressObj", 0, kIndicatorY, kPrimaryColor, 3).ref();

    // The bar is placed at the same height as the spinner, so the two would overlap if both were
    // active; it therefore starts switched off while the spinner stays on.
    auto& bar = add_progress_bar(root, "uiProgressBar", kBarWidth, kBarHeight, 3, 0, kIndicatorY);
    manager.uiProgressBar = bar;
    bar.object().set_active(false);

    // The manager's own waiting text fills the label from the start, so the popup has a message
    // before another one is set.
    manager.label_ment =
        add_label(root, "label_ment", Loading_popupObj::kWaitText, kPanelWidth - 50,
                  kLoadingFontSize, kTextColor, 3, 0, kLoadingTextY);
    manager.root = root.ref();
    root.set_active(false);
}

}  // namespace

engine::Template loading_popup() {
    return {"Loading_popup", build_loading_popup};
}

}  // namespace popup_templates
