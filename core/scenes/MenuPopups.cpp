/*
 * Builds the menu popup and the alarm option popup and links them to each other. Both start from
 * the same frame, a layered popup object with a dimmed `root`, and both keep `root` hidden at
 * first. Button taps go as method names to the popup object that carries the manager. The menu is
 * built first because the option popup stores a reference to it; the menu's option button is bound
 * last, when the option popup exists.
 */
#include "core/scenes/MenuPopups.h"

#include "core/MenuPopup_manager.h"
#include "core/OptionManager.h"
#include "core/PopupButton.h"
#include "core/scenes/PopupLook.h"
#include "platform/engine/Engine.h"

namespace popup_templates {
namespace {

using namespace popup_look;

constexpr int kTitleFontSize = 36;

constexpr int kMenuWidth = 560;
constexpr int kMenuHeight = 660;
constexpr float kMenuTitleY = 255.0f;
constexpr int kMenuButtonWidth = 440;
constexpr float kMenuFirstY = 165.0f;
constexpr float kMenuStep = 95.0f;

constexpr int kOptionWidth = 600;
constexpr int kOptionHeight = 680;
constexpr float kOptionTitleY = 265.0f;
constexpr float kOnOffY = 190.0f;
constexpr int kOnOffFontSize = 28;
constexpr float kTimeY = 100.0f;
constexpr int kTimeFontSize = 38;
constexpr float kHourButtonsY = -20.0f;
// Centres at -90 and 90 with buttons 100 wide leave 80 pixels between the two.
constexpr float kHourButtonX = 90.0f;
constexpr int kHourButtonSize = 100;
constexpr int kHourSignFontSize = 52;
constexpr float kHintY = -150.0f;
constexpr int kHintFontSize = 24;
constexpr int kBackWidth = 240;

// Shared start of both popups. It returns the popup object and hands `root` back through the
// pointer, which is set on the only path, so callers may pass null and use it right after the
// call.
engine::GameObject& popup_object(engine::GameObject& parent, const char* name,
                                 engine::GameObject*& root) {
    engine::GameObject& popup = parent.engine().create_object(name, &parent);
    make_layer(popup, kPopupDepth);
    root = &popup.engine().create_object("root", &popup);
    add_backdrop(*root, "dim");
    return popup;
}

engine::GameObject& build_menu(engine::GameObject& parent, engine::GameObject*& option_button) {
    engine::GameObject* root = nullptr;
    engine::GameObject& popup = popup_object(parent, "menu_popup", root);
    auto& manager = popup.add<MenuPopup_manager>();
    add_panel(*root, "panel", kMenuWidth, kMenuHeight);
    add_localized_label(*root, "Label_title", "MENU_TITLE", "메뉴", kMenuWidth - kTextInset,
                        kTitleFontSize, kTextColor, 3, 0, kMenuTitleY);
    struct Entry {
        const char* method;
        const char* code;
        const char* caption;
    };
    // Each method string serves as the button's object name and as the message it sends, so its
    // spelling must follow the manager's.
    const Entry entries[] = {
        {"onClick_open_shuoming", "MENU_HOWTO", "사용 방법"},
        {"onClick_open_faq", "MENU_FAQ", "자주 묻는 질문"},
        {"onClcik_mailTo", "MENU_MAIL", "건의하기 / 문의하기"},
    };
    // The entries land at y = 165, 70 and -25, and the loop leaves y at -120, the row the option
    // button then takes. A further entry pushes that button down by 95 and brings it closer to the
    // close button at the bottom.
    float y = kMenuFirstY;
    for (const Entry& entry : entries) {
        add_localized_button(*root, entry.method, entry.code, entry.caption, ButtonKind::secondary,
                             kMenuButtonWidth, 0, y, popup, popup, entry.method);
        y -= kMenuStep;
    }
    // Bound to the option screen once it exists.
    option_button = &add_localized_button(*root, "onclick_show", "MENU_OPTION", "알람 설정",
                                          ButtonKind::secondary, kMenuButtonWidth, 0, y, popup,
                                          popup, "onclick_unshow");
    add_localized_button(*root, "onclick_unshow", "MENU_CLOSE", "닫기", ButtonKind::primary,
                         kBackWidth, 0, button_row_y(kMenuHeight), popup, popup, "onclick_unshow");
    manager.root = root->ref();
    root->set_active(false);
    return popup;
}

// The two hour buttons share size, height and colour; the caller chooses the sign, the side
// through `x`, and the method sent.
engine::GameObject& add_hour_button(engine::GameObject& parent, const char* name, const char* sign,
                                    float x, engine::GameObject& target, const char* method) {
    engine::GameObject& button =
        add_tappable(parent, name, "circle", kHourButtonSize, kHourButtonSize, kPrimaryColor, 3, x,
                     kHourButtonsY, target, method);
    add_label(button, "Label", sign, kHourButtonSize, kHourSignFontSize, widgets::Color::white(), 4)
        .set_overflow(widgets::Overflow::resize_freely);
    return button;
}

engine::GameObject& build_option(engine::GameObject& parent, engine::GameObject& menu) {
    engine::GameObject* root = nullptr;
    engine::GameObject& popup = popup_object(parent, "option_popup", root);
    auto& manager = popup.add<OptionManager>();
    add_panel(*root, "panel", kOptionWidth, kOptionHeight);
    add_localized_label(*root, "Label_title", "OPTION_TITLE", "알람 설정",
                        kOptionWidth - kTextInset, kTitleFontSize, kTextColor, 3, 0, kOptionTitleY);
    // The on text and the nine o'clock below are only starting texts. They come from the manager's
    // own constant and formatter, so their wording and format are kept in one place.
    manager.label_btn =
        add_label(*root, "label_btn", std::string(OptionManager::kAlarmOnText),
                  kOptionWidth - kTextInset, kOnOffFontSize, kTextColor, 3, 0, kOnOffY);
    manager.label_time =
        add_label(*root, "label_time", OptionManager::get_time(9, 0), kOptionWidth - kTextInset,
                  kTimeFontSize, kPrimaryColor, 3, 0, kTimeY);
    manager.btn_minus =
        add_hour_button(*root, "btn_minus", "−", -kHourButtonX, popup, "onClick_minus").ref();
    manager.btn_plus =
        add_hour_button(*root, "btn_plus", "+", kHourButtonX, popup, "onClick_plus").ref();
    add_localized_label(*root, "Label_hint", "OPTION_HINT",
                        "− 와 + 버튼으로\r\n알람 시간을 한 시간씩 바꿔요",
                        kOptionWidth - kTextInset, kHintFontSize, kTextColor, 3, 0, kHintY);
    add_localized_button(*root, "onClick_unshow", "OPTION_BACK", "뒤로", ButtonKind::primary,
                         kBackWidth, 0, button_row_y(kOptionHeight), popup, popup,
                         "onClick_unshow");
    manager.root = root->ref();
    // The option popup keeps hold of the menu it belongs to, which is why the menu is passed in
    // already built.
    manager.menu_popup = menu.ref();
    root->set_active(false);
    return popup;
}

}  // namespace

// The order solves a mutual dependency: the option popup needs the menu, and the menu's option
// button needs the option popup. build_menu therefore hands the button out so that it can be bound
// afterwards.
MenuObjects place_menu(engine::GameObject& ui_root) {
    engine::GameObject* option_button = nullptr;
    engine::GameObject& menu = build_menu(ui_root, option_button);
    engine::GameObject& option = build_option(ui_root, menu);
    // The pointer is set by now, because build_menu assigns it on its only path.
    popup::bind_button(option_button->ref(), &option, "onclick_show", "menu_popup");
    // These point at objects placed under `ui_root`, so they are of use only while those objects
    // exist.
    return {&menu, &option};
}

}  // namespace popup_templates
