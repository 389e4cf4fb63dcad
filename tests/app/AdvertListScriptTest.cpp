// The advert road as a learner walks it: the app on its own makers' server and the simulated
// player, with the driver script tests/data/app/advert_list_walk.txt from the selector through
// the list, a download, the study's controls and tabs and back, the list's tabs, a delete and a
// search. The script's screenshots land in the test's folder (and in $VESK_KEEP_SCREENSHOTS when
// it is set).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "core/ContentFileControls.h"
#include "core/ListDataSet.h"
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

constexpr const char* kShots[] = {
    "walk_list_all",     "walk_prompt_absent", "walk_download",         "walk_study",
    "walk_study_cover",  "walk_study_fayin",   "walk_study_shuoming",   "walk_back_from_study",
    "walk_list_like",    "walk_list_history",  "walk_list_delete_mode", "walk_history_emptied",
    "walk_list_searched"};

TEST(AdvertListScript, SelectorLevelListDownloadStudyBackTabsDeleteAndSearch) {
    VESK_TEST_NEEDS(testkit::on_path("ffmpeg"), "ffmpeg (scripts/setup installs it)");
    testkit::StaticsReset statics;
    testkit::TempFolder folder;
    const fs::path dir = folder.path();
    testkit::copy_shared_media_to(dir / "cache" / "makers_server_media");
    base::Settings s = testkit::own_settings();
    for (const char* key : {"main_host", "second_host", "backup_host"})
        s.set(key, "");
    s.set("cache_dir", (dir / "cache").string());
    testkit::SettingsGuard settings;
    settings.use_file(testkit::write_settings(dir / "own.json", s));

    // The script names its screenshots under SHOTS.
    const fs::path shots = dir / "shots";
    fs::create_directories(shots);
    std::string script =
        testkit::read_all(fs::path(VESK_TEST_DATA_DIR) / "app" / "advert_list_walk.txt");
    for (auto at = script.find("SHOTS"); at != std::string::npos; at = script.find("SHOTS", at))
        script.replace(at, 5, shots.string());
    testkit::write_all(dir / "walk.txt", script);

    std::ostringstream out, err;
    const std::vector<std::string> args = {"--headless",
                                           "--platform",
                                           "android",
                                           "--lang",
                                           "ko",
                                           "--video",
                                           "simulated",
                                           "--data-dir",
                                           (dir / "data").string(),
                                           "--script",
                                           (dir / "walk.txt").string()};
    ASSERT_EQ(app::run_app(args, out, err), 0) << err.str();
    for (const char* name : kShots) {
        const fs::path shot = shots / (std::string(name) + ".png");
        EXPECT_TRUE(fs::exists(shot)) << shot;
        if (const char* keep = std::getenv("VESK_KEEP_SCREENSHOTS"); keep && fs::exists(shot))
            fs::copy_file(shot, fs::path(keep) / shot.filename(),
                          fs::copy_options::overwrite_existing);
    }
    // Back from the study came to the studied advert's row; the search restart took the results.
    ASSERT_NE(Pelto_Statics::searched_listDataset, std::nullopt);
    ASSERT_FALSE(Pelto_Statics::searched_listDataset->empty());
    EXPECT_EQ(Pelto_Statics::searched_listDataset->front()->common_fileName, "ad_coffee");
    EXPECT_EQ(Pelto_Statics::show_list_mode, Pelto_Statics::SHOW_LIST_MODE::SEARCHED);
    // Deleted from the history: the package is no longer on the phone.
    EXPECT_FALSE(ContentFileControls().do_we_have_contentFile(std::string("ad_coffee")));
}

}  // namespace
