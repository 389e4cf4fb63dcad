// The menu popup's pages and mail link, the reminder option screen and the rising lights.
#include <gtest/gtest.h>

#include <string>

#include "core/LightAni_manager.h"
#include "core/MenuPopup_manager.h"
#include "core/OptionManager.h"
#include "core/scenes/LocalizationObject.h"
#include "core/scenes/MenuPopups.h"
#include "core/scenes/RisingLights.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/engine/PrefStore.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/TransformTween.h"
#include "platform/widgets/TweenAlpha.h"
#include "tests/core/PopupTestSupport.h"
#include "tests/support/Drive.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/StaticsReset.h"
#include "tests/support/TempFolder.h"

namespace {

class MenuTest : public popuptest::PopupTest {
  protected:
    // The manager is placed before the menu, so that labels find it when they start. Settings a
    // test needs at that time have to be made before this call.
    void open_menu() {
        engine_.register_scene("0_Loading", [this](engine::Engine& e) {
            localization_scene::place_manager(e);
            // The pointer is cleared so that ui_root() builds a root inside the scene being loaded
            // and doesn't return one kept from before.
            ui_root_ = nullptr;
            objects_ = popup_templates::place_menu(ui_root());
        });
        engine_.load_scene("0_Loading");
        frames(1);
    }
    OptionManager& options() { return *objects_.option_popup->get<OptionManager>(); }
    MenuPopup_manager& menu() { return *objects_.menu_popup->get<MenuPopup_manager>(); }

    popup_templates::MenuObjects objects_{};
    testkit::SettingsGuard settings_;
};

TEST_F(MenuTest, PagesAndTheMailLinkGoToTheOpenUrlServiceAndEmptyAddressesOpenNothing) {
    // The changes go to the settings in force, so they take effect without being installed. The
    // mail address is emptied later with the menu already open, and the next tap sees it: the
    // address is read at the tap.
    base::Settings& s = settings_.current();
    s.set("url_app_operation_shuoming", "https://pages.test/howto");
    s.set("url_app_faq", "");
    s.set("makers_contact_mail", "makers@mail.test");
    open_menu();
    base::LogCapture log;
    drive(
        "expect inactive ui/menu_popup/root\n"
        "tap ui/menu_popup\n");  // nothing shows the menu but its own operation
    // Called directly because the hidden menu ignores taps, as the script above has just shown.
    menu().onclick_show();
    drive(
        "expect active ui/menu_popup/root\n"
        "tap ui/menu_popup/root/onClick_open_shuoming\n"
        "tap ui/menu_popup/root/onClick_open_faq\n"
        "tap ui/menu_popup/root/onClcik_mailTo\n"
        "expect active ui/menu_popup/root\n");
    EXPECT_TRUE(
        log.contains(base::LogLevel::info, "open the how-to page: https://pages.test/howto"));
    EXPECT_TRUE(log.contains(base::LogLevel::warning, "the FAQ page has no address"));
    // The subject percent-encoded (RFC 6068); it decodes to "[모라닌] 건의하기/문의하기".
    EXPECT_TRUE(log.contains(
        "open the mail to the makers: mailto:makers@mail.test?subject="
        "%5B%EB%AA%A8%EB%9D%BC%EB%8B%8C%5D%20%EA%B1%B4%EC%9D%98%ED%95%98%EA%B8%B0%2F%EB%AC%B8%EC%"
        "9D%98%ED%95%98%EA%B8%B0"))
        << "the mail link";

    s.set("makers_contact_mail", "");
    // Without clearing, the mailto line of the first tap would still be there and the check that
    // no mail link was opened would fail.
    log.clear();
    drive("tap ui/menu_popup/root/onClcik_mailTo\ntap ui/menu_popup/root/onclick_unshow\n");
    EXPECT_TRUE(log.contains(base::LogLevel::warning, "the mail to the makers has no address"));
    EXPECT_FALSE(log.contains("mailto:"));
    EXPECT_FALSE(menu().root->active_self());
}

TEST_F(MenuTest, WithNoStoredSettingsTheReminderShowsNineAmOnAndActiveButtons) {
    open_menu();
    menu().onclick_show();
    drive("tap ui/menu_popup/root/onclick_show\n");
    // The option screen shows first, the menu goes a frame later.
    EXPECT_TRUE(options().root->active_self());
    EXPECT_TRUE(menu().root->active_self());
    // For one frame both screens are active, so that there is no moment with neither. The way
    // back, further down, overlaps in the same manner.
    frames(1);
    EXPECT_FALSE(menu().root->active_self());
    drive(
        "expect text ui/option_popup/root/label_time 알람시간 :  9:00 AM\n"
        "expect text ui/option_popup/root/label_btn 학습 안내 알람 :   ON\n");
    EXPECT_TRUE(options().btn_plus->get<widgets::BoxCollider>()->enabled());
    EXPECT_FLOAT_EQ(options().label_time->alpha(), 1.0f);
    // The 9:00 shown is a default and must not be stored by looking at it, or the absence of a
    // choice could no longer be told from a choice of nine.
    EXPECT_FALSE(engine_.prefs().has("local_noti_hour"));  // showing writes nothing

    // The first part of the routine runs inside start_routine, so the menu is active at once.
    // Hiding the option screen comes after its first wait, one frame later.
    options().start_routine(options().onClick_unshow());
    EXPECT_TRUE(menu().root->active_self());
    EXPECT_TRUE(options().root->active_self());
    frames(1);
    EXPECT_FALSE(options().root->active_self());
}

// One tap moves one hour, modulo 24: 23 + 1 is 0 and 0 - 1 is 23. With nothing stored the count
// starts from 9, giving 10 or 8.
TEST_F(MenuTest, TheHourWrapsRoundTheClockAndIsStoredWithTheMinute) {
    const struct {
        int stored;       // -1: nothing stored
        const char* tap;  // btn_minus or btn_plus
        int hour;
        const char* shown;
    } cases[] = {
        {23, "btn_plus", 0, "알람시간 :  0:00 AM"},    {0, "btn_minus", 23, "알람시간 :  11:00 PM"},
        {-1, "btn_plus", 10, "알람시간 :  10:00 AM"},  {-1, "btn_minus", 8, "알람시간 :  8:00 AM"},
        {11, "btn_plus", 12, "알람시간 :  12:00 PM"},  {12, "btn_plus", 13, "알람시간 :  1:00 PM"},
        {13, "btn_minus", 12, "알람시간 :  12:00 PM"}, {1, "btn_minus", 0, "알람시간 :  0:00 AM"},
    };
    open_menu();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tap) + " from " + std::to_string(c.stored));
        // The hour is also held in static members, so they are reset for each row. A value left by
        // the row before could otherwise hide a failure to read the store.
        testkit::StaticsReset::reset();
        if (c.stored < 0)
            engine_.prefs().remove("local_noti_hour");
        else
            engine_.prefs().set_int("local_noti_hour", c.stored);
        // The screen reads the stored hour when it is shown, so it is shown again after the store
        // changes. The frame at the start of the script lets the routine finish.
        options().start_routine(options().onclick_show());
        drive(std::string("frames 1\ntap ui/option_popup/root/") + c.tap +
              "\nexpect text ui/option_popup/root/label_time " + c.shown + "\n");
        // The comparison is with a typed value, so an hour stored as a text would fail even if its
        // digits matched.
        EXPECT_EQ(engine_.prefs().get("local_noti_hour"),
                  engine::PrefValue(static_cast<long long>(c.hour)));
        // The minute is written along with the hour although the tap doesn't change it. It is 0
        // here because no row stores one.
        EXPECT_EQ(engine_.prefs().get("local_noti_min"), engine::PrefValue(0LL));
        EXPECT_EQ(Pelto_Statics::local_noti_hour, c.hour);
    }
}

// Hours above 12 lose 12, so 13:05 is 1:05 PM. Hour 12 stays 12 and is PM, and hour 0 stays 0 and
// is AM, not 12 as on a common dial. Minutes have two digits, hours aren't padded.
TEST_F(MenuTest, TimeTextsUseATwelveHourDialKeepingMidnightAsZero) {
    const struct {
        int hour, minute;
        const char* text;
    } cases[] = {{9, 0, "9:00 AM"},    {13, 5, "1:05 PM"},   {0, 0, "0:00 AM"},
                 {12, 30, "12:30 PM"}, {23, 59, "11:59 PM"}, {11, 9, "11:09 AM"}};
    for (const auto& c : cases)
        EXPECT_EQ(OptionManager::get_time(c.hour, c.minute), std::string("알람시간 :  ") + c.text);
}

TEST_F(MenuTest, AReminderThatIsOffGreysTheTimeAndTheButtonsAndTheyTakeNoTaps) {
    open_menu();
    // The settings go straight into the store, so the screen has to pick them up when it is shown
    // and copy them to the statics, which the last line checks.
    engine_.prefs().set_string("is_using_noti_alarm", "FALSE");
    engine_.prefs().set_int("local_noti_hour", 7);
    engine_.prefs().set_int("local_noti_min", 30);
    options().start_routine(options().onclick_show());
    drive(
        "frames 1\n"
        "expect text ui/option_popup/root/label_btn 학습 안내 알람 :   OFF\n"
        "expect text ui/option_popup/root/label_time 알람시간 :  7:30 AM\n"
        "tap ui/option_popup/root/btn_plus\n"
        "expect text ui/option_popup/root/label_time 알람시간 :  7:30 AM\n");
    // The collider is disabled as well as the label dimmed: the alpha of 0.3 alone would still let
    // taps through and change the hour.
    for (const engine::ObjectRef& button : {options().btn_plus, options().btn_minus}) {
        EXPECT_FALSE(button->get<widgets::BoxCollider>()->enabled());
        EXPECT_FLOAT_EQ(button->find_child("Label")->get<widgets::Label>()->alpha(), 0.3f);
    }
    EXPECT_FLOAT_EQ(options().label_time->alpha(), 0.3f);
    EXPECT_EQ(engine_.prefs().get_int("local_noti_hour", -1), 7);
    EXPECT_FALSE(Pelto_Statics::is_using_noti_alarm);
}

class LightsTest : public ::testing::Test {
  protected:
    // A scene with the decoration on a screen of that size.
    void open(int width, int height) {
        engine::EngineConfig config = enginetest::config_in(dir_.path());
        config.screen_width = width;
        config.screen_height = height;
        // Replaces the engine of an earlier call. References taken from lights() before that are
        // dead, and layer_ is set anew when the scene loads.
        engine_ = std::make_unique<engine::Engine>(config);
        engine_->register_scene("lights", [this](engine::Engine& e) {
            layer_ = &entry_scenes::add_rising_lights(widgets::make_ui_root(e, "ui"), 0);
        });
        engine_->load_scene("lights");
        testkit::frames(*engine_, 1);
    }
    LightAni_manager& lights() { return *layer_->get<LightAni_manager>(); }
    void run_for(double seconds) { testkit::run_for(*engine_, seconds); }
    // Lights are counted by name among the layer's children, independently of the manager's own
    // list, so the two can be compared.
    int live_lights() const {
        int n = 0;
        for (std::size_t i = 0; i < layer_->child_count(); ++i)
            if (layer_->child(i).name() == "light") ++n;
        return n;
    }

    testkit::TempFolder dir_;
    std::unique_ptr<engine::Engine> engine_;
    engine::GameObject* layer_ = nullptr;
};

// The weight grows linearly with height / width: 1280 / 720 = 1.778 gives 0 and 2436 / 1125 =
// 2.165 gives 1, so 720 / 1280 = 0.5625 gives (0.5625 - 1.778) / 0.3876 = -3.136. The end line is
// -50 + 150 * weight, here -520.4, and the fade line lies 100 below it. The weight isn't clamped
// to 0..1.
TEST_F(LightsTest, TheFadeAndTheEndMoveUpOnTallerScreensWithoutACorrector) {
    const struct {
        int width, height;
        double weight;
        float dead_line, fade_line;
    } cases[] = {{720, 1280, 0.0, -50.0f, -150.0f},
                 {1125, 2436, 1.0, 100.0f, 0.0f},
                 {1280, 720, -3.136, -520.4f, -620.4f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        open(c.width, c.height);
        EXPECT_NEAR(lights().get_weight(), c.weight, 0.01);
        EXPECT_NEAR(lights().deadLineY, c.dead_line, 1.0f);
        EXPECT_NEAR(lights().y_to_change_alpha, c.fade_line, 1.0f);
    }
}

TEST_F(LightsTest, LightsRiseFromEachPointInTurnFadeOnceAndGoAboveTheLine) {
    open(720, 1280);
    LightAni_manager& l = lights();
    ASSERT_EQ(l.light_point.size(), 5u);
    EXPECT_EQ(live_lights(), 1);  // the first at once
    // Lights appear at 0, 1 and 2 gaps, so after 2.5 gaps there are three. The half gap keeps the
    // count clear of the moment when the next one is due.
    run_for(l.time_gap * 2.5);
    ASSERT_EQ(live_lights(), 3);
    ASSERT_EQ(l.created_lightObj_list.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        engine::GameObject& light = *l.created_lightObj_list[i];
        EXPECT_TRUE(light.active_self());
        EXPECT_FLOAT_EQ(light.local_scale().x, 0.7f);
        EXPECT_GT(light.local_position().y, l.light_point[i]->local_position().y) << "rising";
    }
    // Different x positions show that neighbouring lights start from different points.
    EXPECT_NE(l.created_lightObj_list[0]->local_position().x,
              l.created_lightObj_list[1]->local_position().x);

    // The oldest crosses the fade line: its fade starts, once.
    engine::GameObject& oldest = *l.created_lightObj_list[0];
    // One unit above the fade line saves waiting for the rise. The light is still below the end
    // line, 100 higher, so it fades but isn't removed.
    oldest.set_local_position({0, l.y_to_change_alpha + 1, 0});
    testkit::frames(*engine_, 1);
    auto* fade = oldest.get<widgets::TweenAlpha>();
    EXPECT_TRUE(fade->enabled());
    EXPECT_TRUE(oldest.get<widgets::TweenScale>()->enabled());
    // By now the rise tween has moved the light again. A fade started on every frame above the
    // line would be enabled here and the alpha would jump back.
    run_for(4.0);  // the fade ends and disables itself; it must not play again
    EXPECT_FALSE(fade->enabled());
    EXPECT_LT(oldest.get<widgets::Widget>()->alpha(), 0.05f);

    // Two lights above the end line go one per frame, oldest first.
    const engine::ObjectRef first = l.created_lightObj_list[0];
    const engine::ObjectRef second = l.created_lightObj_list[1];
    first->set_local_position({0, l.deadLineY + 1, 0});
    second->set_local_position({0, l.deadLineY + 1, 0});
    // Both are above the end line, but one frame removes one light, the oldest. The second is
    // alive until a later frame finds it above the line.
    testkit::frames(*engine_, 1);
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    // Its rise tween put it back on its way meanwhile; above the line again, it goes.
    second->set_local_position({0, l.deadLineY + 1, 0});
    testkit::frames(*engine_, 1);
    EXPECT_FALSE(second);
    // New lights kept appearing during the 4 s, so the count isn't fixed. What must hold is that
    // the list and the scene agree, with no entry left for a destroyed light.
    EXPECT_EQ(l.created_lightObj_list.size(), static_cast<std::size_t>(live_lights()));
}

}  // namespace
