/*
 * Checks where the engine keeps its data and cache: folders named in the settings win, otherwise
 * the XDG variables apply, and below those the home folder. The default tests change the process
 * environment through EnvVar, which puts the old values back at the end of its scope. Reading the
 * settings creates no folder; asking for the path does.
 */
#include "platform/engine/Folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include <fmt/format.h>

#include "EngineTestSupport.h"
#include "platform/base/Settings.h"

namespace {

// Sets an environment variable for one scope.
class EnvVar {
  public:
    // Keeps the name pointer without copying the text, so the name must outlive the object, as a
    // literal does.
    EnvVar(const char* name, const std::string& value) : name_(name) {
        // The old value is copied before setenv, which may invalidate the pointer from getenv.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~EnvVar() {
        // An empty optional means the variable was not set before, which differs from set but
        // empty, so it is removed again.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Folders, SettingsNameTheFoldersAndTheyAreMadeOnFirstUse) {
    testkit::TempFolder dir;
    // Doubled braces come out of fmt as single ones. The slash after "d" is there to show that it
    // is dropped from the result.
    auto settings =
        base::Settings::from_json_text(fmt::format(R"({{"data_dir":"{}/d/","cache_dir":"{}/c"}})",
                                                   dir.path().string(), dir.path().string()),
                                       "test");
    const auto folders = engine::Folders::from_settings(settings);
    // Must be checked before persistent_data() is called, since that call makes the folder.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "d"));
    EXPECT_EQ(folders.persistent_data(), (dir.path() / "d").string());
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "d"));
    EXPECT_EQ(folders.temporary_cache(), (dir.path() / "c").string());
}

TEST(Folders, DefaultsAreBelowTheXdgHomes) {
    testkit::TempFolder dir;
    EnvVar data("XDG_DATA_HOME", (dir.path() / "share").string());
    EnvVar cache("XDG_CACHE_HOME", (dir.path() / "cache").string());
    // Empty strings count as not set, so the defaults apply.
    const auto folders = engine::Folders::from_settings(
        base::Settings::from_json_text(R"({"data_dir":"","cache_dir":""})", "test"));
    EXPECT_EQ(folders.persistent_data(), (dir.path() / "share" / "vesk").string());
    EXPECT_EQ(folders.temporary_cache(), (dir.path() / "cache" / "vesk").string());

    EnvVar home("HOME", dir.path().string());
    // A second guard on the same variable: it ends before the first, so the values are restored in
    // the right order.
    EnvVar relative("XDG_DATA_HOME", "relative/path");  // not absolute: ignored
    EXPECT_EQ(engine::Folders({}, {}).persistent_data(),
              (dir.path() / ".local" / "share" / "vesk").string());
}

TEST(Folders, EngineConfigReadsScreenAndFoldersFromSettings) {
    const auto config = engine::EngineConfig::from_settings(base::Settings::from_json_text(
        R"({"screen_width":1080,"screen_height":1920,"data_dir":"/x"})", "test"));
    EXPECT_EQ(config.screen_width, 1080);
    EXPECT_EQ(config.screen_height, 1920);
    EXPECT_EQ(config.data_dir, "/x");
    // The engine config leaves an absent folder empty and fills in no default.
    EXPECT_TRUE(config.cache_dir.empty());
    EXPECT_THROW(engine::EngineConfig::from_settings(
                     base::Settings::from_json_text(R"({"screen_width":"wide"})", "test")),
                 base::SettingsError);
}

}  // namespace
