// Where the tools find the makers' files and the admin token they write with.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "authoring/MakersFolders.h"
#include "authoring/ToolAdminToken.h"
#include "platform/engine/Engine.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSettings.h"

namespace {

namespace fs = std::filesystem;
using LANG = vesk_Statics::LANG_MODE;

// One table checks both folders: ENG has a script folder of its own but shares the thumbnail
// folder with KOR, while JP has its own of both. The closing slash is part of the expected text,
// because callers append a file name straight to the result.
TEST(MakersFolders, EachLanguageHasItsScriptFolderAndEnglishSharesTheKoreanThumbnails) {
    const MakersFolders folders("/makers");
    const struct {
        LANG mode;
        const char* scripts;
        const char* thumbs;
    } cases[] = {
        {LANG::KOR, "/makers/Peltamor_Vidad/Script_vesk/", "/makers/Peltamor_Vidad/Thumb_vesk/"},
        {LANG::ENG, "/makers/Peltamor_Vidad/Script_vesk_eng/",
         "/makers/Peltamor_Vidad/Thumb_vesk/"},
        {LANG::JP, "/makers/Peltamor_Vidad/Script_vesk_jp/",
         "/makers/Peltamor_Vidad/Thumb_vesk_jp/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(folders.script_folder(c.mode), c.scripts);
        EXPECT_EQ(folders.thumb_folder(c.mode), c.thumbs);
    }
}

TEST(MakersFolders, TheRootIsTheSettingOrAFolderInTheAppsData) {
    testkit::TempFolder dir;
    engine::EngineConfig config;
    config.data_dir = dir / "data";
    config.cache_dir = dir / "cache";
    {
        // The first engine lives in an inner block so that it is gone before the second one is
        // built over the same data and cache folders.
        engine::Engine engine(config);
        EXPECT_EQ(MakersFolders::of(engine).root(), dir / "data" / "_TAVI_SOVEK_PROJECTS");
    }
    // A non-empty makers_folder replaces the whole default path; _TAVI_SOVEK_PROJECTS is not
    // appended to it.
    config.settings.set("makers_folder", (dir / "elsewhere").string());
    engine::Engine engine(config);
    EXPECT_EQ(MakersFolders::of(engine).root(), dir / "elsewhere");
}

// Sets or unsets the environment variable for the test's length.
class VariableGuard {
  public:
    // The old value is copied into a string before the variable changes, because the pointer from
    // getenv may not survive setenv. A null value unsets the variable, which is different from
    // setting it to an empty text.
    explicit VariableGuard(const char* value) {
        if (const char* old = std::getenv(ToolAdminToken::kVariable)) saved_ = old;
        if (value != nullptr)
            ::setenv(ToolAdminToken::kVariable, value, 1);
        else
            ::unsetenv(ToolAdminToken::kVariable);
    }
    ~VariableGuard() {
        if (saved_)
            ::setenv(ToolAdminToken::kVariable, saved_->c_str(), 1);
        else
            ::unsetenv(ToolAdminToken::kVariable);
    }

  private:
    // Empty when the variable was not set before, so the destructor unsets it again instead of
    // leaving an empty value behind.
    std::optional<std::string> saved_;
};

TEST(ToolAdminToken, TheSettingThenTheEnvironmentThenTheEmbeddedServersFile) {
    testkit::TempFolder dir;
    testkit::SettingsGuard settings(testkit::own_settings());
    // The blanks and the second line are there on purpose: the expected token is the first line
    // alone, trimmed to "from-file".
    testkit::write_all(dir / std::string(ToolAdminToken::kFileName),
                       "  from-file  \nsecond line\n");
    {
        VariableGuard variable("from-environment");
        EXPECT_EQ(ToolAdminToken::read(dir.path()), testkit::kAdminToken);
        // An empty setting counts as no setting, so the read moves on to the environment.
        settings.current().set("admin_token", "");
        EXPECT_EQ(ToolAdminToken::read(dir.path()), "from-environment");
    }
    // The inner guard has put back whatever the shell had, so the variable must be unset here or
    // it would answer before the file.
    VariableGuard none(nullptr);
    EXPECT_EQ(ToolAdminToken::read(dir.path()), "from-file");
    fs::remove(dir / std::string(ToolAdminToken::kFileName));
    EXPECT_EQ(ToolAdminToken::read(dir.path()), "");
}

}  // namespace
