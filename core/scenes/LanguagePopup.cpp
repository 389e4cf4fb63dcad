/*
 * Builds the language chooser: a title, a line of text, two choice buttons and a round close
 * button, all under a hidden `root`. Two components sit on the popup object, and the three buttons
 * send their method names to that one object. OneBtn_popupManager gets the references to the
 * title, the close button and the root, while LangSelect_manager needs nothing set here.
 */
#include "core/scenes/LanguagePopup.h"

#include "core/LangSelect_manager.h"
#include "core/OneBtn_popupManager.h"
#include "core/scenes/PopupLook.h"
#include "platform/engine/Engine.h"

namespace popup_templates {
namespace {

using namespace popup_look;

constexpr int kPanelWidth = 560;
constexpr int kPanelHeight = 440;
constexpr int kTitleFontSize = 36;
constexpr int kTextFontSize = 26;
constexpr float kTitleY = 150.0f;
constexpr float kTextY = 88.0f;
constexpr int kChoiceWidth = 400;
constexpr float kKoreanY = -5.0f;
constexpr float kEnglishY = -115.0f;
// The inset puts the close button's centre at x = 280 - 58 = 222 and y = 220 - 58 = 162. Its
// radius of 32 then leaves 26 pixels to the panel's top and right edges.
constexpr int kCloseSize = 64;
constexpr int kCloseFontSize = 40;
// Far enough in to sit inside the panel's rounded corner.
constexpr float kCloseInset = 58.0f;

void build(engine::GameObject& popup) {
    make_layer(popup, kPopupDepth);
    engine::GameObject& root = popup.engine().create_object("root", &popup);
    add_backdrop(root, "dim");
    add_panel(root, "panel", kPanelWidth, kPanelHeight);
    auto& manager = popup.add<OneBtn_popupManager>();
    popup.add<LangSelect_manager>();
    manager.labelMsg =
        add_localized_label(root, "labelMsg", "LANG_POPUP_TITLE", "언어 선택",
                            kPanelWidth - kTextInset, kTitleFontSize, kTextColor, 3, 0, kTitleY);
    add_localized_label(root, "Label_text", "LANG_POPUP_TEXT", "앱에서 쓸 언어를 골라 주세요",
                        kPanelWidth - kTextInset, kTextFontSize, kTextColor, 3, 0, kTextY);
    // Read once while building, so the highlighted choice is the language in use when the popup
    // was placed.
    const bool english = english_mode();
    add_localized_button(root, "onClick_kor", "LANG_KOREAN", "한국어",
                         english ? ButtonKind::secondary : ButtonKind::primary, kChoiceWidth, 0,
                         kKoreanY, popup, popup, "onClick_kor");
    add_localized_button(root, "onClick_eng", "LANG_ENGLISH", "English",
                         english ? ButtonKind::primary : ButtonKind::secondary, kChoiceWidth, 0,
                         kEnglishY, popup, popup, "onClick_eng");
    // The close button in the panel's top-right corner: a round face with a cross.
    engine::GameObject& close = add_tappable(root, "onClick_x", "circle", kCloseSize, kCloseSize,
                                             kSecondaryColor, 3, kPanelWidth / 2.0f - kCloseInset,
                                             kPanelHeight / 2.0f - kCloseInset, popup, "onClick_x");
    add_label(close, "Label", "×", kCloseSize, kCloseFontSize, kTextColor, 4)
        .set_overflow(widgets::Overflow::resize_freely);
    manager.btnObj = close.ref();
    manager.root = root.ref();
    // Hiding `root` alone leaves the popup object and its two components active.
    root.set_active(false);
}

}  // namespace

engine::Template language_popup() {
    return {"lang_select_popup", build};
}

}  // namespace popup_templates
