/*
 * Feeds small JSON texts to the settings reader and checks typed reads, fallbacks, merging and
 * errors. Text and file sources both give a Settings value or throw SettingsError, and the typed
 * getters throw the same error when a value has the wrong type. Each test builds its own values,
 * so nothing is shared.
 */
#include "platform/base/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(Settings, ReadsValuesAndFallsBackForAbsentKeys) {
    auto s = base::Settings::from_json_text(
        R"({"platform":"android","screen_width":720,"ratio":1.5,"flag":true,"empty":null})",
        "test");
    EXPECT_EQ(s.get_string("platform"), "android");
    EXPECT_EQ(s.get_int("screen_width"), 720);
    EXPECT_DOUBLE_EQ(s.get_double("ratio"), 1.5);
    // A whole number may be read as a double: 720 comes back as 720.0.
    EXPECT_DOUBLE_EQ(s.get_double("screen_width"), 720.0);
    EXPECT_TRUE(s.get_bool("flag"));
    EXPECT_EQ(s.get_string("absent", "dflt"), "dflt");
    // A JSON null counts as an absent key, so the fallback 7 is returned and has() is false.
    EXPECT_EQ(s.get_int("empty", 7), 7);
    EXPECT_FALSE(s.has("empty"));
}

TEST(Settings, WrongTypeIsAnError) {
    auto s = base::Settings::from_json_text(R"({"screen_width":"wide"})", "test");
    EXPECT_THROW(s.get_int("screen_width"), base::SettingsError);
    EXPECT_THROW(s.get_bool("screen_width"), base::SettingsError);
}

TEST(Settings, MalformedOrMissingFilesGiveClearErrors) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {{"{not json", "is not valid JSON"}, {"[1,2]", "must hold a JSON object"}};
    for (const auto& c : cases) {
        try {
            // FAIL() is reached only when nothing was thrown; it records the text and returns from
            // the test, skipping the remaining cases.
            base::Settings::from_json_text(c.text, "f.json");
            FAIL() << c.text;
        } catch (const base::SettingsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("f.json"), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(base::Settings::from_file("/nonexistent/settings.json"), base::SettingsError);
}

TEST(Settings, MergeReplacesOnlyGivenKeys) {
    auto base = base::Settings::from_json_text(R"({"a":"1","b":"2"})", "base");
    // The local named base does not hide the namespace, because a name before :: is looked up
    // among namespaces and types only.
    auto over = base::Settings::from_json_text(R"({"b":"3","c":"4"})", "over");
    base.merge(over);
    EXPECT_EQ(base.get_string("a"), "1");
    EXPECT_EQ(base.get_string("b"), "3");
    EXPECT_EQ(base.get_string("c"), "4");
}

TEST(Settings, ShippedDefaultFileLoads) {
    auto s = base::Settings::from_file(std::filesystem::path(VESK_ASSETS_DIR) / "settings.json");
    EXPECT_FALSE(s.get_string("platform").empty());
    EXPECT_GT(s.get_int("screen_width"), 0);
}

}  // namespace
