/*
 * Steps the stored reminder hour and draws the screen from the local settings. The hour buttons
 * both go through change_hour, which updates Pelto_Statics, saves, and calls show_initial_time;
 * that loads the settings back into Pelto_Statics and passes them on to the label and the buttons.
 * The two routines swap this screen with the root object of the menu popup.
 */
#include "core/OptionManager.h"

#include <fmt/format.h>

#include "core/MenuPopup_manager.h"
#include "core/Pelto_Statics.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Widget.h"

namespace {

constexpr int kNoonHour = 12;

// Takes null, so the result of a child lookup can be passed in unchecked.
void set_widget_alpha(engine::GameObject* object, float alpha) {
    if (object == nullptr) return;
    if (auto* widget = object->get<widgets::Widget>()) widget->set_alpha(alpha);
}

}  // namespace

OptionManager::OptionManager() {
    expose_routine("onclick_show", &OptionManager::onclick_show);
    expose_routine("onClick_unshow", &OptionManager::onClick_unshow);
    expose("onClick_minus", &OptionManager::onClick_minus);
    expose("onClick_plus", &OptionManager::onClick_plus);
}

// Null when no menu popup is set or its object has no MenuPopup_manager; the routines then switch
// only this screen's own root.
engine::GameObject* OptionManager::menu_root() const {
    if (!menu_popup) return nullptr;
    auto* menu = menu_popup->get<MenuPopup_manager>();
    return menu == nullptr ? nullptr : menu->root.get();
}

engine::Routine OptionManager::onclick_show() {
    if (root) root->set_active(true);
    co_await engine::next_frame();
    if (engine::GameObject* menu = menu_root()) menu->set_active(false);
    show_initial_time();
}

engine::Routine OptionManager::onClick_unshow() {
    if (engine::GameObject* menu = menu_root()) menu->set_active(true);
    co_await engine::next_frame();
    if (root) root->set_active(false);
}

void OptionManager::onClick_minus() {
    change_hour(-1);
}

void OptionManager::onClick_plus() {
    change_hour(+1);
}

void OptionManager::change_hour(int delta) {
    // The remainder keeps the sign of the dividend in C++: from 0, one step back gives -1 % 24 =
    // -1, and adding 24 makes 23. From 23, one step on gives 24 % 24 = 0.
    int hour = (Pelto_Statics::local_noti_hour + delta) % kHoursPerDay;
    if (hour < 0) hour += kHoursPerDay;
    Pelto_Statics::local_noti_hour = hour;
    // Must come before the redraw: show_initial_time loads the hour from the settings, so an
    // unsaved step would be replaced by the old value.
    local_settings.save_setting(kHourKey, hour);
    local_settings.save_setting(kMinuteKey, Pelto_Statics::local_noti_min);
    show_initial_time();
}

void OptionManager::show_initial_time() {
    // The current value is the fallback, so a missing key leaves the field as it was. The alarm
    // switch differs: without a stored value it counts as on, whatever the field held.
    Pelto_Statics::local_noti_hour =
        local_settings.load_setting(kHourKey, Pelto_Statics::local_noti_hour);
    Pelto_Statics::local_noti_min =
        local_settings.load_setting(kMinuteKey, Pelto_Statics::local_noti_min);
    Pelto_Statics::is_using_noti_alarm = local_settings.load_setting(kAlarmOnKey, true);
    if (label_time)
        label_time->set_text(
            get_time(Pelto_Statics::local_noti_hour, Pelto_Statics::local_noti_min));
    set_noti_enableUI(Pelto_Statics::is_using_noti_alarm);
}

std::string OptionManager::get_time(int hour, int minute) {
    // For example, 15 and 5 give a dial of 3 and the text "3:05 PM" after the prefix.
    const int dial = hour > kNoonHour ? hour - kNoonHour : hour;
    return fmt::format("{}{}:{:02} {}", kTimePrefix, dial, minute, hour < kNoonHour ? "AM" : "PM");
}

void OptionManager::set_noti_enableUI(bool on) {
    const float alpha = on ? 1.0f : kOffAlpha;
    for (const engine::ObjectRef& button : {btn_plus, btn_minus}) {
        if (!button) continue;
        // Greying alone would leave the button tappable, so its collider is switched as well. The
        // alpha goes to the button's label child, and a missing part is skipped.
        if (auto* collider = button->get<widgets::BoxCollider>()) collider->set_enabled(on);
        set_widget_alpha(button->find_child(kButtonLabelName), alpha);
    }
    if (label_time) label_time->set_alpha(alpha);
    if (label_btn) label_btn->set_text(std::string(on ? kAlarmOnText : kAlarmOffText));
}
