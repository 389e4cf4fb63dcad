/*
 * Checks that integers, booleans and texts saved through the settings manager come back, and that
 * an absent key gives the caller's default. Booleans are stored as the texts "TRUE" and "FALSE" in
 * the engine's preference store, so the tests also read and write that store directly.
 */
#include <gtest/gtest.h>

#include "core/LocalSettings_manager.h"
#include "platform/engine/PrefStore.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

class LocalSettings : public enginetest::EngineTest {};

TEST_F(LocalSettings, IntegersBooleansAndTextsWithTheirDefaults) {
    const LocalSettings_manager settings;
    EXPECT_EQ(settings.load_setting("app_started_count", 0), 0);
    // The same absent key is read with both defaults, which shows that the result is the default
    // and not a fixed value.
    EXPECT_TRUE(settings.load_setting("is_using_noti_alarm", true));
    EXPECT_FALSE(settings.load_setting("is_using_noti_alarm", false));
    EXPECT_EQ(settings.load_setting("user_selected_lang", "nothing"), "nothing");
    EXPECT_FALSE(engine_.prefs().has("is_using_noti_alarm")) << "reads write nothing";

    settings.save_setting("app_started_count", 3);
    settings.save_setting("is_using_noti_alarm", true);
    // A string literal converts to bool more readily than to std::string in overload resolution,
    // so literals need an overload of their own. Without one this would save a boolean. The next
    // line covers std::string itself.
    settings.save_setting("user_selected_lang", "KOR");
    settings.save_setting("previous_scene", std::string("SELECTOR"));
    EXPECT_EQ(settings.load_setting("app_started_count", 0), 3);
    EXPECT_TRUE(settings.load_setting("is_using_noti_alarm", false));
    EXPECT_EQ(engine_.prefs().get_string("is_using_noti_alarm"), "TRUE");
    EXPECT_EQ(settings.load_setting("user_selected_lang", std::string("nothing")), "KOR");
    EXPECT_EQ(settings.load_setting("previous_scene", "nothing"), "SELECTOR");

    settings.save_setting("is_using_noti_alarm", false);
    EXPECT_EQ(engine_.prefs().get_string("is_using_noti_alarm"), "FALSE");
    EXPECT_FALSE(settings.load_setting("is_using_noti_alarm", true));
}

TEST_F(LocalSettings, OnlyTheTextTrueIsTrue) {
    const LocalSettings_manager settings;
    // Anything stored other than "TRUE" reads as false even though the default is true: the
    // default is for an absent key, not for an unreadable text. Case and spaces count.
    for (const char* stored : {"true", "1", "True", " TRUE", ""}) {
        engine_.prefs().set_string("is_using_noti_alarm", stored);
        EXPECT_FALSE(settings.load_setting("is_using_noti_alarm", true)) << '"' << stored << '"';
    }
    // A key holding another kind of value reads as its default.
    engine_.prefs().set_string("app_started_count", "7");
    EXPECT_EQ(settings.load_setting("app_started_count", 1), 1);
}

}  // namespace
