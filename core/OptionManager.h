#pragma once
// The option screen of the daily study reminder, reached from the menu popup: it shows the
// reminder's hour and whether the reminder is on, and the hour buttons move the hour by one,
// round the clock (23 -> 0, 0 -> 23), storing "local_noti_hour" and "local_noti_min". It only
// shows and stores: nothing schedules a reminder. With the reminder off ("is_using_noti_alarm"
// "FALSE") the time and the buttons are greyed and the buttons take no taps.
//
// Switching between the menu popup and this screen shows the new one first and hides the old
// one a frame later, so the screen is never empty in between.
//
// Operations that buttons may name: "onclick_show", "onClick_unshow" (routines), "onClick_minus",
// "onClick_plus".
#include <string>
#include <string_view>

#include "core/LocalSettings_manager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/Label.h"

class OptionManager : public engine::Component {
  public:
    static constexpr std::string_view kHourKey = "local_noti_hour";
    static constexpr std::string_view kMinuteKey = "local_noti_min";
    static constexpr std::string_view kAlarmOnKey = "is_using_noti_alarm";
    static constexpr std::string_view kTimePrefix = "알람시간 :  ";
    static constexpr std::string_view kAlarmOnText = "학습 안내 알람 :   ON";
    static constexpr std::string_view kAlarmOffText = "학습 안내 알람 :   OFF";
    static constexpr std::string_view kButtonLabelName = "Label";
    static constexpr float kOffAlpha = 0.3f;
    static constexpr int kHoursPerDay = 24;

    // Set in the scene.
    engine::ObjectRef root;
    engine::ObjectRef menu_popup;
    engine::Ref<widgets::Label> label_time;
    engine::Ref<widgets::Label> label_btn;
    engine::ObjectRef btn_minus;
    engine::ObjectRef btn_plus;

    LocalSettings_manager local_settings;

    OptionManager();

    engine::Routine onclick_show();
    engine::Routine onClick_unshow();
    void onClick_minus();
    void onClick_plus();

    // Reads the three settings into Pelto_Statics and shows them.
    void show_initial_time();
    // "알람시간 :  " + hour on a 12-hour dial (0 stays 0, 12 stays 12) + ":" + two-digit minute
    // + " AM" below 12, " PM" from 12.
    static std::string get_time(int hour, int minute);
    void set_noti_enableUI(bool on);

  private:
    void change_hour(int delta);
    engine::GameObject* menu_root() const;
};
