#pragma once
// The menu popup and the reminder option screen that a scene places together (place_menu):
// "menu_popup" carries MenuPopup_manager, its `root` (hidden) with the buttons
// "onClick_open_shuoming", "onClick_open_faq", "onClcik_mailTo", "onclick_show" (opens the
// option screen) and "onclick_unshow" (closes the menu); "option_popup" carries OptionManager,
// its `root` (hidden) with `label_btn`, `label_time`, `btn_minus` and `btn_plus` (each with a
// child "Label") and "onClick_unshow" (back to the menu). Captions come from the localisation
// tables; the reminder's own lines are the option screen's.
namespace engine {
class GameObject;
}

namespace popup_templates {

struct MenuObjects {
    engine::GameObject* menu_popup;
    engine::GameObject* option_popup;
};

// Both popups under `ui_root`, the option screen wired to the menu.
MenuObjects place_menu(engine::GameObject& ui_root);

}  // namespace popup_templates
