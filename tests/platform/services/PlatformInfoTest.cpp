/*
 * Checks how settings give the platform kind, the editor flag and the system language. Each test
 * builds its own Settings, so nothing carries over between them. The language also depends on the
 * process's locale variables, which a guard object saves and restores around the test that changes
 * them.
 */
#include "platform/services/PlatformInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "platform/base/Settings.h"

namespace {

using services::PlatformKind;

// Checks both directions, so a kind's setting text and its printed name cannot drift apart.
TEST(PlatformInfo, EveryKindReadsFromItsSettingName) {
    const struct {
        const char* text;
        PlatformKind kind;
    } cases[] = {{"android", PlatformKind::android},
                 {"iphone", PlatformKind::iphone},
                 {"windows-editor", PlatformKind::windows_editor},
                 {"macos-editor", PlatformKind::macos_editor},
                 {"desktop", PlatformKind::desktop}};
    for (const auto& c : cases) {
        base::Settings s;
        s.set("platform", c.text);
        EXPECT_EQ(services::platform_kind(s), c.kind) << c.text;
        EXPECT_EQ(services::platform_kind_name(c.kind), c.text);
    }
}

TEST(PlatformInfo, DefaultsAndBadValues) {
    base::Settings empty;
    EXPECT_EQ(services::platform_kind(empty), PlatformKind::desktop);
    EXPECT_FALSE(services::is_editor_build(empty));

    base::Settings bad;
    bad.set("platform", "Android");  // names are exact
    try {
        services::platform_kind(bad);
        // Reached only if no error was thrown; FAIL() then ends the test.
        FAIL();
    } catch (const base::SettingsError& e) {
        // The error must list the accepted names, and one of them stands for the list.
        EXPECT_NE(std::string(e.what()).find("windows-editor"), std::string::npos) << e.what();
    }

    base::Settings set;
    set.set("system_language", "Korean");
    // The editor flag is a setting of its own: it is true here although no platform is set.
    set.set("editor", true);
    EXPECT_EQ(services::system_language(set), "Korean");
    EXPECT_TRUE(services::is_editor_build(set));
}

// Sets the locale variables for one test and puts the process's own back.
class LocaleVariables {
  public:
    // Values are copied into strings because later setenv calls may invalidate what getenv
    // returned. Variables that were unset get no entry, which is how the destructor knows to unset
    // them again instead of making them empty.
    LocaleVariables() {
        for (const char* name : kNames)
            if (const char* value = std::getenv(name)) saved_[name] = value;
    }
    ~LocaleVariables() {
        for (const char* name : kNames) {
            auto it = saved_.find(name);
            if (it == saved_.end())
                unsetenv(name);
            else
                setenv(name, it->second.c_str(), 1);
        }
    }
    // Null unsets a variable, while "" sets it to empty; the test needs both. The order of values
    // must match kNames, since they are paired by index.
    void use(const char* lc_all, const char* lc_messages, const char* lang) {
        const char* values[] = {lc_all, lc_messages, lang};
        for (int i = 0; i < 3; ++i) {
            if (values[i] == nullptr)
                unsetenv(kNames[i]);
            else
                setenv(kNames[i], values[i], 1);
        }
    }

  private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, std::string> saved_;
};

// The first variable that is not empty decides alone. With "", "en_US.UTF-8" and "ko_KR.UTF-8",
// LC_ALL is skipped and LC_MESSAGES gives English, so LANG is not consulted. A locale outside the
// three languages, such as zh_CN or C, gives English.
TEST(PlatformInfo, AnEmptySystemLanguageIsTheLocalesFirstOfLcAllLcMessagesLang) {
    LocaleVariables locale;
    const struct {
        const char* lc_all;
        const char* lc_messages;
        const char* lang;
        const char* language;
    } cases[] = {
        {nullptr, nullptr, "ko_KR.UTF-8", "Korean"},
        {nullptr, nullptr, "ja_JP.UTF-8", "Japanese"},
        {nullptr, nullptr, "en_GB.UTF-8", "English"},
        {nullptr, nullptr, "zh_CN.UTF-8", "English"},
        {nullptr, nullptr, "C.UTF-8", "English"},
        {nullptr, nullptr, "ko", "Korean"},
        {nullptr, nullptr, nullptr, "English"},
        {"ja_JP.UTF-8", "ko_KR.UTF-8", "en_US.UTF-8", "Japanese"},
        {nullptr, "ko_KR.UTF-8", "en_US.UTF-8", "Korean"},
        {"", "", "ko_KR.UTF-8", "Korean"},  // empty is unset
        {"", "en_US.UTF-8", "ko_KR.UTF-8", "English"},
    };
    // A missing setting and an empty one must both fall back to the locale, so every case runs
    // against both.
    base::Settings empty;
    base::Settings blank;
    blank.set("system_language", "");
    for (const auto& c : cases) {
        locale.use(c.lc_all, c.lc_messages, c.lang);
        const std::string what = std::string(c.lc_all ? c.lc_all : "-") + " / " +
                                 (c.lc_messages ? c.lc_messages : "-") + " / " +
                                 (c.lang ? c.lang : "-");
        EXPECT_EQ(services::system_language(empty), c.language) << what;
        EXPECT_EQ(services::system_language(blank), c.language) << what;
    }
    // A set language wins over the locale.
    locale.use(nullptr, nullptr, "ko_KR.UTF-8");
    // The setting differs from the Korean locale, so the result shows which one was used. The code
    // "en" comes back as the full name.
    base::Settings english;
    english.set("system_language", "en");
    EXPECT_EQ(services::system_language(english), "English");
}

// Matching is exact: "ko" and "Korean" are accepted, but "KO", "korean" and the locale form
// "ko_KR" are not.
TEST(PlatformInfo, SystemLanguagesAreTheirNamesOrCodesAndNothingElse) {
    const struct {
        const char* text;
        const char* name;  // null: refused
    } cases[] = {
        {"Korean", "Korean"},     {"ko", "Korean"},     {"English", "English"}, {"en", "English"},
        {"Japanese", "Japanese"}, {"ja", "Japanese"},   {"korean", nullptr},    {"KO", nullptr},
        {"ko_KR", nullptr},       {"Chinese", nullptr}, {"zh", nullptr},
    };
    for (const auto& c : cases) {
        const auto parsed = services::parse_system_language(c.text);
        base::Settings s;
        s.set("system_language", c.text);
        if (c.name == nullptr) {
            EXPECT_FALSE(parsed) << c.text;
            try {
                services::system_language(s);
                // ADD_FAILURE records the failure and goes on, so the remaining cases still run.
                ADD_FAILURE() << c.text << " was accepted";
            } catch (const base::SettingsError& e) {
                EXPECT_NE(std::string(e.what()).find("Korean (ko), English (en), Japanese (ja)"),
                          std::string::npos)
                    << e.what();
            }
        } else {
            // The fallback "-" matches no expected name, so a wrongly refused text fails the
            // comparison without reading an empty result.
            EXPECT_EQ(parsed.value_or("-"), c.name) << c.text;
            EXPECT_EQ(services::system_language(s), c.name) << c.text;
        }
    }
}

}  // namespace
