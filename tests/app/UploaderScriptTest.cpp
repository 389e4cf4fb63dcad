// The clip uploader as the makers run it: `app --editor` on the app's own makers' server, with a
// driver script that registers a sample lesson's study file and checks it; afterwards the
// phones' list reader finds the clip and its study file opens.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/App.h"
#include "clips/vesk_DownloadDB_process.h"
#include "clips/vesk_ListDataSet.h"
#include "clips/vesk_wuxFile_manager.h"
#include "platform/http/Client.h"
#include "server/MakersServer.h"
#include "tests/support/Requirement.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/SharedSeed.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSettings.h"

namespace {

namespace fs = std::filesystem;

class UploaderScript : public ::testing::Test {
  protected:
    void SetUp() override {
        VESK_TEST_NEEDS(testkit::on_path("ffmpeg"), "ffmpeg (scripts/setup installs it)");
        // The app seeds its own server from the shared media: no ffmpeg runs again.
        testkit::copy_shared_media_to(dir_ / "cache" / "makers_server_media");
        base::Settings s = testkit::own_settings();
        for (const char* key : {"main_host", "second_host", "backup_host", "admin_token"})
            s.set(key, "");
        // The uploader's input is staged under this folder: the test puts the study file and the
        // thumbnail into subfolders of makers, so both places must name the same path.
        s.set("makers_folder", (dir_ / "makers").string());
        settings_.use_file(testkit::write_settings(dir_ / "own.json", s));
    }

    testkit::TempFolder folder_;
    const fs::path dir_ = folder_.path();
    testkit::SettingsGuard settings_;
};

// The test works in three stages. It lays out a study file and a thumbnail as the makers would,
// lets the editor register them through the script, then starts a second server over the data left
// behind and reads the clip back. The last stage shows that the registration was stored on disk
// and did not just live in the first server's memory.
TEST_F(UploaderScript, TheEditorRegistersASampleStudyFileAndTheServerHoldsIt) {
    const fs::path makers = dir_ / "makers" / "Peltamor_Vidad";
    fs::create_directories(makers / "Script_vesk");
    fs::create_directories(makers / "Thumb_vesk");
    const fs::path sample =
        fs::path(VESK_ASSETS_DIR) / "seed" / "clips" / "study_kor" / "dramanhl.wux";
    // The sample under a code the seeded server does not hold yet: a code registers once.
    std::string text = testkit::read_all(sample);
    // The title's three parts match what the list must show later: in 2_dramacopy_9 the 2 goes
    // with LEVEL2, dramacopy with the file name, and the 9 with the sentence count. The study
    // file's name repeats the whole title, and the thumbnail's name only the middle part.
    const std::string title = "\"title\":\"2_dramanhl_9\"";
    const auto at = text.find(title);
    // replace() throws when it is given npos, so a changed sample stops here with a clear message.
    ASSERT_NE(at, std::string::npos) << "the sample's title changed";
    text.replace(at, title.size(), "\"title\":\"2_dramacopy_9\"");
    testkit::write_all(makers / "Script_vesk" / "2_dramacopy_9.wux", text);
    fs::copy_file(testkit::shared_seed_root() / "main" / "vesk_chinese_test" / "public" / "thumbs" /
                      "dramanhl.jpg",
                  makers / "Thumb_vesk" / "dramacopy.jpg");

    std::ostringstream out, err;
    const std::vector<std::string> args = {
        "--editor",   "--headless",
        "--scene",    "uploader_kr",
        "--data-dir", (dir_ / "data").string(),
        "--script",   (fs::path(VESK_TEST_DATA_DIR) / "app" / "uploader_register.txt").string()};
    ASSERT_EQ(app::run_app(args, out, err), 0) << err.str();

    // The server the app ran, started again over its data: the phones see the new clip.
    server::ServerConfig config;
    // This must be the folder the app's server used under its --data-dir; over any other folder
    // the new server would not hold the clip. The password set next has to equal the pw field
    // posted below.
    config.data_root = dir_ / "data" / "makers_server";
    config.url_pw = testkit::kUrlPw;
    server::MakersServer again(config);
    const int port = again.start();
    http::Client client;
    http::Pending list = client.post_form("http://127.0.0.1:" + std::to_string(port) +
                                              "/wuxlor/vesk_chinese_test/get_vesk_content_list.php",
                                          {{"pw", testkit::kUrlPw}});
    // The request moves on only while this thread polls the client, so the loop has to keep
    // calling poll(). It ends on an answer or after 20 seconds, and the assertion after it tells
    // the two apart before the status or the body is read. The steady clock keeps the limit
    // unaffected by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!list.is_done() && std::chrono::steady_clock::now() < deadline) {
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(list.is_done()) << "the list did not come within 20 s";
    ASSERT_FALSE(list.is_error()) << list.status();
    auto records = vesk_DownloadDB_process::jsonTxt_to_listDataSet(list.body());
    vesk_DownloadDB_process::split_raw_subtitles(records);
    // Points into records, which owns the entry, so records must outlive it. It stays null when no
    // entry has the new file name.
    const vesk_ListDataSet* drama = nullptr;
    for (const auto& record : records)
        if (record->common_fileName == "dramacopy") drama = record.get();
    ASSERT_NE(drama, nullptr) << "the registered clip is not in the list";
    EXPECT_FALSE(drama->is_having_error);
    EXPECT_EQ(drama->level, vesk_ListDataSet::Level::LEVEL2);
    EXPECT_EQ(drama->sentence_count, "9");
    EXPECT_EQ(drama->etc, "test");
    EXPECT_EQ(drama->subtitle, "엄마, 지금 행복해?");
    EXPECT_EQ(drama->category, vesk_ListDataSet::CATEGORY::DRAMA);
    const fs::path site = config.data_root / "main" / "vesk_chinese_test";
    // The plain .wux that was staged is held by the server as an encrypted .wuxcr. Reading it with
    // the tests' clip key shows that the app encrypted it with the same key, and the nine sections
    // agree with the sentence count in the list.
    const std::string cipher = testkit::read_all(site / "public" / "contents" / "dramacopy.wuxcr");
    const auto sections = vesk_wuxFile_manager::read_cipher_text(
        cipher, testkit::kClipKey, vesk_wuxFile_manager::Mode::for_study);
    EXPECT_EQ(sections.size(), 9u);
    EXPECT_EQ(testkit::read_all(site / "public" / "thumbs" / "dramacopy.jpg"),
              testkit::read_all(makers / "Thumb_vesk" / "dramacopy.jpg"));
}

}  // namespace

namespace {

// Stands outside the UploaderScript fixture, so it needs neither ffmpeg nor the shared media. The
// limit of two frames lets a successful run end without a script.
TEST(UploaderScenes, OnlyTheEditorBuildHasThem) {
    testkit::TempFolder folder;
    testkit::SettingsGuard settings;
    settings.use_file(testkit::write_settings(folder / "own.json", testkit::own_settings()));
    const std::vector<std::string> common = {"--headless", "--frames", "2", "--data-dir",
                                             (folder / "data").string()};
    for (const char* scene : {"uploader_kr", "uploader_eng", "uploader"}) {
        std::vector<std::string> args = common;
        args.insert(args.end(), {"--scene", scene});
        std::ostringstream out, err;
        // Each scene is tried twice with the same arguments, first without --editor and then with
        // it, so the flag alone accounts for the change from exit code 2 to 0. The second run has
        // its own streams, which keeps the first run's message out of its failure text.
        EXPECT_EQ(app::run_app(args, out, err), 2) << scene;
        EXPECT_NE(err.str().find("there is no scene"), std::string::npos) << err.str();
        args.push_back("--editor");
        std::ostringstream out2, err2;
        EXPECT_EQ(app::run_app(args, out2, err2), 0) << scene << " " << err2.str();
    }
}

}  // namespace
