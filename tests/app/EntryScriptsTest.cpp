// The entry scenes as the app runs them: driver scripts of tests/data/app over the whole
// program (settings, command-line preferences, first scene), headless on the fast clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "tests/support/SeededServer.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSettings.h"

namespace {

namespace fs = std::filesystem;

// Each run reads the tests' own settings in place of the shipped file: their keys and codes, and
// hosts at the makers' server of the test, which the clip main scene asks for its list.
class EntryScripts : public ::testing::Test {
  protected:
    EntryScripts() {
        settings_.use_file(testkit::write_settings(dir_ / "own.json", server_.settings()));
    }

    // One run of the app over this test's data folder; 0 when every expect of the script held.
    int run_script(const std::string& script, std::vector<std::string> options = {}) {
        std::vector<std::string> args = {
            "--headless", "--fast-clock",
            "--data-dir", (dir_ / "data").string(),
            "--script",   (fs::path(VESK_TEST_DATA_DIR) / "app" / script).string()};
        args.insert(args.end(), options.begin(), options.end());
        out_.str("");
        err_.str("");
        return app::run_app(args, out_, err_);
    }

    testkit::TempFolder folder_;
    const fs::path dir_ = folder_.path();
    testkit::SeededServer server_;
    testkit::SettingsGuard settings_;
    std::ostringstream out_, err_;
};

TEST_F(EntryScripts, AdministrationOpensWithTheCodeAndIsStillOnInTheNextRun) {
    ASSERT_EQ(run_script("selector_admin.txt", {"--platform", "iphone", "--lang", "ko"}), 0)
        << err_.str();
    EXPECT_EQ(run_script("selector_admin_kept.txt", {"--platform", "iphone", "--lang", "ko"}), 0)
        << err_.str();
}

TEST_F(EntryScripts, EnglishGoesStraightToClipsAndKoreanChoosesAMode) {
    EXPECT_EQ(run_script("selector_english.txt",
                         {"--platform", "iphone", "--set-pref", "user_selected_lang=ENG"}),
              0)
        << err_.str();
    EXPECT_EQ(run_script("selector_english.txt", {"--platform", "desktop", "--lang", "English"}), 0)
        << err_.str();
    EXPECT_EQ(run_script("selector_modes.txt", {"--platform", "iphone", "--set-pref",
                                                "user_selected_lang=KOR", "--lang", "English"}),
              0)
        << err_.str();
    // Android keeps Korean whatever is stored and whatever the phone's language.
    EXPECT_EQ(run_script("selector_modes.txt", {"--platform", "android", "--set-pref",
                                                "user_selected_lang=ENG", "--lang", "English"}),
              0)
        << err_.str();
}

TEST_F(EntryScripts, TheLanguagePopupSwitchesToEnglishForThisRunAndTheNext) {
    ASSERT_EQ(run_script("language_to_english.txt", {"--platform", "iphone", "--lang", "ko"}), 0)
        << err_.str();
    // The stored choice wins over the system language from now on.
    EXPECT_EQ(run_script("selector_english.txt", {"--platform", "iphone", "--lang", "ko"}), 0)
        << err_.str();
}

TEST_F(EntryScripts, QuittingFromTheSelectorExitsZeroAndKeepsThePreferences) {
    ASSERT_EQ(run_script("selector_quit.txt",
                         {"--platform", "iphone", "--lang", "ko", "--set-pref", "marker=kept"}),
              0)
        << err_.str();
    // The store was closed whole: no write-ahead log is left to replay.
    EXPECT_FALSE(fs::exists(dir_ / "data" / "preferences.sqlite3-wal"));
    EXPECT_EQ(run_script("selector_kept.txt", {"--platform", "iphone", "--lang", "ko"}), 0)
        << err_.str();
}

TEST_F(EntryScripts, TheClipCatalogueLeadsToTodaysStudyAndBackToTheSelector) {
    EXPECT_EQ(run_script("clip_main_walk.txt",
                         {"--platform", "iphone", "--lang", "ko", "--video", "simulated"}),
              0)
        << out_.str() << err_.str();
}

}  // namespace
