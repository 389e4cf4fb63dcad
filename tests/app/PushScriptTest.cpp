// The app started with a pushed notification (`--push FILE`) on its own makers' server, driven
// by the scripts tests/data/app/pushed_advert_card.txt and pushed_clip_card.txt: the card, the
// download of an advert package the phone lacks, and the studies it opens. The scripts'
// screenshots land in the test's folder (and in $VESK_KEEP_SCREENSHOTS when it is set). A file
// that holds no notification stops the start with a message.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "core/Pelto_Statics.h"
#include "platform/base/Settings.h"
#include "tests/support/Requirement.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/SharedSeed.h"
#include "tests/support/StaticsReset.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSettings.h"

namespace {

namespace fs = std::filesystem;

class PushScript : public ::testing::Test {
  protected:
    PushScript() {
        // This folder must lie under the cache_dir set below, which is where the app is told to
        // keep its cache; the two paths have to change together.
        testkit::copy_shared_media_to(dir_.path() / "cache" / "makers_server_media");
        base::Settings s = testkit::own_settings();
        for (const char* key : {"main_host", "second_host", "backup_host"})
            s.set(key, "");
        s.set("cache_dir", (dir_.path() / "cache").string());
        s.set("video_simulated_length", 120);
        // The app reads the written file, not this object, so a setting changed on s after this
        // line would not reach the run.
        settings_.use_file(testkit::write_settings(dir_.path() / "own.json", s));
        fs::create_directories(shots_);
    }
    // The script with its SHOTS folder filled in, in the test's folder.
    fs::path script(const std::string& name) {
        std::string text = testkit::read_all(fs::path(VESK_TEST_DATA_DIR) / "app" / name);
        // The 5 is the length of the SHOTS marker. Every occurrence is replaced, and the result
        // goes to a copy in the test's folder, so the script in the data folder stays as it is.
        for (auto at = text.find("SHOTS"); at != std::string::npos; at = text.find("SHOTS", at))
            text.replace(at, 5, shots_.string());
        testkit::write_all(dir_.path() / name, text);
        return dir_.path() / name;
    }
    // Returns the app's exit code: 0 when the run succeeded, 2 when the start was refused. Runs
    // within one test share the data folder, while the two streams are emptied first, so err_
    // speaks of the latest run alone.
    int run(const fs::path& push, const std::vector<std::string>& more) {
        std::vector<std::string> args = {
            "--headless", "--platform", "android",
            "--lang",     "ko",         "--video",
            "simulated",  "--data-dir", (dir_.path() / "data").string(),
            "--push",     push.string()};
        args.insert(args.end(), more.begin(), more.end());
        out_.str("");
        err_.str("");
        return app::run_app(args, out_, err_);
    }
    void expect_shots(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            const fs::path shot = shots_ / (name + ".png");
            EXPECT_TRUE(fs::exists(shot)) << shot;
            // A missing picture has already failed the expectation above; the second exists()
            // keeps copy_file from throwing on it, so the remaining names are still checked. The
            // folder to keep them in must exist, since copy_file does not create it.
            if (const char* keep = std::getenv("VESK_KEEP_SCREENSHOTS"); keep && fs::exists(shot))
                fs::copy_file(shot, fs::path(keep) / shot.filename(),
                              fs::copy_options::overwrite_existing);
        }
    }

    testkit::StaticsReset statics_;
    testkit::TempFolder dir_;
    testkit::SettingsGuard settings_;
    // Initialised from dir_, so it must stay declared after it. It is ready by the time the
    // constructor's body creates the folder.
    fs::path shots_ = dir_.path() / "shots";
    std::ostringstream out_, err_;
};

TEST_F(PushScript, APushedAdvertCardDownloadsThePackageAndOpensTheStudy) {
    VESK_TEST_NEEDS(testkit::on_path("ffmpeg"), "ffmpeg (scripts/setup installs it)");
    const fs::path payload = fs::path(VESK_TEST_DATA_DIR) / "app" / "push_advert.json";
    ASSERT_EQ(run(payload, {"--script", script("pushed_advert_card.txt").string()}), 0)
        << err_.str();
    expect_shots({"push_advert_card", "push_advert_prompt", "push_advert_study"});
    // The app runs inside the test's process, so its statics can still be read after it returns.
    // The content name stays set, while the flag that announces the hand-off has been cleared.
    EXPECT_EQ(Pelto_Statics::target_contentName_from_pushSentence, "ad_phone");
    EXPECT_FALSE(Pelto_Statics::is_come_from_pushSentence) << "the study took the hand-off";
}

TEST_F(PushScript, APushedClipCardOpensTheClipStudy) {
    VESK_TEST_NEEDS(testkit::on_path("ffmpeg"), "ffmpeg (scripts/setup installs it)");
    const fs::path payload = fs::path(VESK_TEST_DATA_DIR) / "app" / "push_clip.json";
    ASSERT_EQ(run(payload, {"--script", script("pushed_clip_card.txt").string()}), 0) << err_.str();
    expect_shots({"push_clip_card", "push_clip_study"});
}

TEST_F(PushScript, AFileWithoutANotificationStopsTheStartWithAMessage) {
    // The first text breaks off in the middle of an object, so it does not parse. The second is
    // valid JSON but a list, so parsing alone is not enough for a file to be accepted.
    const struct {
        const char* name;
        const char* text;
    } cases[] = {{"broken.json", "{\"1\": "}, {"list.json", "[1, 2]"}};
    for (const auto& c : cases) {
        testkit::write_all(dir_.path() / c.name, c.text);
        // The frame limit ends the run by itself should the start wrongly be let through; the test
        // then fails on the exit code instead of hanging.
        EXPECT_EQ(run(dir_.path() / c.name, {"--frames", "1"}), 2) << c.name;
        EXPECT_NE(err_.str().find("--push"), std::string::npos) << err_.str();
    }
    EXPECT_EQ(run(dir_.path() / "missing.json", {"--frames", "1"}), 2);
}

}  // namespace
