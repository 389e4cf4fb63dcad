#include "platform/services/PlatformInfo.h"

#include <gtest/gtest.h>

#include "platform/base/Settings.h"

namespace {

using services::PlatformKind;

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
    EXPECT_EQ(services::system_language(empty), "English");
    EXPECT_FALSE(services::is_editor_build(empty));

    base::Settings bad;
    bad.set("platform", "Android");  // names are exact
    try {
        services::platform_kind(bad);
        FAIL();
    } catch (const base::SettingsError& e) {
        EXPECT_NE(std::string(e.what()).find("windows-editor"), std::string::npos) << e.what();
    }

    base::Settings set;
    set.set("system_language", "Korean");
    set.set("editor", true);
    EXPECT_EQ(services::system_language(set), "Korean");
    EXPECT_TRUE(services::is_editor_build(set));
}

}  // namespace
