// The entry scenes as the app runs them: driver scripts of tests/data/app over the whole
// program (settings, command-line preferences, first scene), headless on the fast clock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/App.h"

namespace {

namespace fs = std::filesystem;

class EntryScripts : public ::testing::Test {
  protected:
    EntryScripts() {
        dir_ = fs::temp_directory_path() /
               fmt::format("vesk-entry-{}-{}",
                           ::testing::UnitTest::GetInstance()->current_test_info()->name(),
                           ::getpid());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~EntryScripts() override { fs::remove_all(dir_); }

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

    fs::path dir_;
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

}  // namespace
