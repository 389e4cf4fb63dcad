// Package downloads against the real makers' server: progress, the stored update time, and the
// old package kept whole on every failure and every cancel.
#include "core/DownLoadManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <random>
#include <thread>

#include "core/ContentFileControls.h"
#include "core/Data_updateVersion_manager.h"
#include "core/ListDataSet.h"
#include "core/scenes/DownloadPopup.h"
#include "platform/base/Settings.h"
#include "platform/engine/PrefStore.h"
#include "platform/http/Client.h"
#include "tests/core/PopupTestSupport.h"
#include "tests/support/AdvertSite.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/SlowRelay.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSettings.h"
#include "tests/support/ZipFixture.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTestZipPw = testkit::kZipPw;
// Every wait of these tests ends by this much real time.
constexpr auto kDeadline = std::chrono::seconds(60);
// Big enough that its transfer spans several frames; incompressible, so the zip is as big.
constexpr std::size_t kBigVideoBytes = 24u << 20;
using Files = std::map<std::string, std::string>;

// Holds an install at "unpacked" until released, so a test can cancel it there.
std::atomic<bool> g_hold_open{true};
// Set once the install has reached the hook. Both flags are atomic because the hook sleeps while
// the test goes on running frames and later releases it.
std::atomic<bool> g_held{false};
void hold_at_unpacked(std::string_view step) {
    if (step != "unpacked") return;
    g_held = true;
    // The hook gives up after 20 seconds, well inside the 60 of kDeadline, so a test that stops
    // before releasing it cannot block the install for good.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (g_hold_open && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

class DownLoadManagerTest : public popuptest::PopupTest {
  protected:
    // The order matters: the paths are set and the packages written first, then the settings get
    // the address of the started site, and only then are the scene and the manager created.
    DownLoadManagerTest() : site_(server_dir_.path() / "root") {
        Pelto_Statics::local_parent_path = dir_.path().string();
        Pelto_Statics::local_download_path = (dir_.path() / "download").string();
        Pelto_Statics::local_contents_path = (dir_.path() / "download/contents").string();
        put("ad_good", {{"ad_good.mp4", "video"}, {"ad_good.wux", "study"}});
        put("ad_upper", {{"ad_upper.MP4", "video"}, {"ad_upper.wux", "study"}});
        // From here to ad_one, each package breaks one rule of an install: the password, an entry
        // climbing out of its folder, an absolute entry, a link, and a missing second file.
        put("ad_wrongpw", {{"a.mp4", "v"}, {"a.wux", "s"}}, "another-pw");
        put("ad_climb", {{"a.mp4", "v"}, {"../../../escaped.wux", "s"}});
        put("ad_abs", {{"a.mp4", "v"}, {"/tmp/vesk-escaped-abs.wux", "s"}});
        put("ad_link", {{"a.mp4", "v"}, {"a.wux", "/etc/passwd", true}});
        put("ad_one", {{"a.mp4", "v"}});
        fs::copy_file(big_zip(), site_.contents() / "ad_big.zip");
        // The same key exists in both site folders with different video bytes, so the installed
        // text tells which folder was asked.
        put("ad_test", {{"t.mp4", "the normal site's"}, {"t.wux", "s"}});
        put("ad_test", {{"t.mp4", "the test site's, longer"}, {"t.wux", "s"}}, kTestZipPw, true);
        std::string damaged = testkit::read_all(site_.contents() / "ad_good.zip");
        // A zip keeps its central directory at the end, so cutting the file in half removes the
        // index that a reader needs to find the entries.
        damaged.resize(damaged.size() / 2);
        std::ofstream(site_.contents() / "ad_damaged.zip", std::ios::binary) << damaged;
        fs::copy_file(site_.contents() / "ad_good.zip", site_.contents() / "ad_twin.zip");

        base::Settings settings;
        settings.set("pelto_zip_pw", kTestZipPw);
        settings.set("main_host", site_.start());
        base::install_settings(settings);

        open_scene("1_List", {popup_templates::download_popup()});
        engine::GameObject& holder = engine_.create_object(DownLoadManager::kObjectName);
        // The hook is handed to the manager here and called with the name of each step; it lets
        // all but "unpacked" pass at once.
        manager_ = &holder.add<DownLoadManager>(hold_at_unpacked);
        popup_ = engine_.find("download_popup")->get<Download_popupManager>();
        // The flag is global and would otherwise hold every install; only the test that cancels
        // during unpacking raises it again.
        g_hold_open = false;
    }

    // The big package, made once for the suite.
    static const fs::path& big_zip() {
        // The folder is static so that the zip outlives the single tests; each fixture copies it
        // into its own site. It is declared before the zip because the zip is written into it.
        static const testkit::TempFolder folder;
        static const fs::path zip = [] {
            // The fixed seed gives the same bytes on each run. The video is 24 * 1,048,576 =
            // 25,165,824 bytes.
            std::mt19937 random(7);
            std::string video(kBigVideoBytes, '\0');
            for (char& c : video)
                c = static_cast<char>(random());
            const fs::path path = folder.path() / "ad_big.zip";
            testkit::write_zip(path, {{"ad_big.mp4", video}, {"ad_big.wux", "big study"}},
                               kTestZipPw);
            return path;
        }();
        return zip;
    }
    // Frames until `done` holds; fails the test past the deadline.
    template <class Done>
    void frames_until(Done done, const char* what) {
        const auto limit = std::chrono::steady_clock::now() + kDeadline;
        while (!done()) {
            // A failed ASSERT leaves only this function. The caller carries on after a timeout,
            // with the failure already recorded.
            ASSERT_LT(std::chrono::steady_clock::now(), limit) << what;
            frames(1);
        }
    }

    void put(const std::string& key, const std::vector<testkit::ZipItem>& items,
             const std::string& pw = kTestZipPw, bool test_site = false) {
        testkit::write_zip(site_.contents(test_site) / (key + ".zip"), items, pw);
    }
    void put_old(const std::string& key) {
        // Emptying the folder first makes it hold exactly old_files(), so files left by an earlier
        // download cannot blur the comparison.
        fs::remove_all(package_folder(key));
        fs::create_directories(package_folder(key));
        for (const auto& [name, bytes] : old_files())
            std::ofstream(package_folder(key) / name, std::ios::binary) << bytes;
    }
    static Files old_files() { return {{"old.mp4", "old video"}, {"old.wux", "old study"}}; }
    fs::path package_folder(const std::string& key) const {
        return dir_.path() / "download/contents" / key;
    }
    Files package(const std::string& key) const {
        // The map sorts by file name, so a comparison does not depend on directory order. A
        // missing folder gives an empty map, which differs from old_files() and so exposes a lost
        // package.
        Files files;
        if (!fs::exists(package_folder(key))) return files;
        for (const auto& entry : fs::directory_iterator(package_folder(key)))
            files[entry.path().filename().string()] = testkit::read_all(entry.path());
        return files;
    }
    // Nothing but the finished packages below the download folder.
    void expect_no_temporary_files() const {
        // A staging folder that was never made and one that was emptied are equally good.
        const fs::path staging = dir_.path() / "download/staging";
        EXPECT_TRUE(!fs::exists(staging) || fs::is_empty(staging));
    }

    // Runs the download to its end; the popup's bar is sampled every frame.
    void download(const std::string& file_name) {
        progress_.clear();
        const auto id =
            manager_->start_routine(manager_->IEnum_download_contentFile(popup_, file_name));
        frames_until(
            [&] {
                // The sample is taken before the check for the end, so the list also holds the
                // value left by the routine's last frame. That makes progress_.back() the final
                // state of the bar.
                progress_.push_back(popup_->progressBar->value());
                return !manager_->routine_running(id);
            },
            "the download did not end");
    }

    testkit::SettingsGuard settings_guard_;
    testkit::TempFolder server_dir_;
    testkit::AdvertSite site_;
    DownLoadManager* manager_ = nullptr;
    engine::Ref<Download_popupManager> popup_;
    std::vector<float> progress_;
};

TEST_F(DownLoadManagerTest, APackageArrivesWithItsProgressAndItsUpdateTime) {
    put_old("ad_good");
    auto record = std::make_shared<ListDataSet>();
    record->common_fileName = "ad_good";
    record->updateTime = *base::DateTime::from_fields(2024, 3, 5);
    Pelto_Statics::listDataSet_raw = std::vector<Pelto_Statics::Record>{record};
    // kTargetRecord names no package itself; the manager takes the name from this record, here
    // ad_good.
    Pelto_Statics::target_listDataSet = record;
    popup_->show("download");

    download(DownLoadManager::kTargetRecord);
    EXPECT_TRUE(manager_->is_succeed);
    EXPECT_EQ(package("ad_good"), (Files{{"ad_good.mp4", "video"}, {"ad_good.wux", "study"}}));
    EXPECT_TRUE(ContentFileControls().do_we_have_contentFile(std::string("ad_good")));
    // The stored time is exact only to the minute. The record's time is midnight, so nothing is
    // lost and the two can be compared directly.
    EXPECT_EQ(Data_updateVersion_manager().load_saved_updateTime("ad_good"), record->updateTime);
    ASSERT_FALSE(progress_.empty());
    EXPECT_FLOAT_EQ(progress_.back(), 1.0f) << "the bar reaches 1";
    for (std::size_t i = 1; i < progress_.size(); ++i)
        EXPECT_GE(progress_[i], progress_[i - 1]) << "the bar never goes back";
    EXPECT_FALSE(manager_->is_show_progress);
    // The request handle must be empty again once the routine has ended.
    EXPECT_FALSE(manager_->www);
    expect_no_temporary_files();
}

TEST_F(DownLoadManagerTest, AnUpperCaseVideoEndsLowerCaseAndOnlyTheNamedAdvertChanges) {
    put_old("ad_good");
    auto other = std::make_shared<ListDataSet>();
    other->common_fileName = "ad_good";
    // The chosen record names ad_good while the call names ad_upper. The argument has to win, or
    // the wrong package would be replaced.
    Pelto_Statics::target_listDataSet = other;
    download("ad_upper");
    EXPECT_TRUE(manager_->is_succeed) << "no catalogue: present, no update time stored";
    EXPECT_EQ(package("ad_upper"), (Files{{"ad_upper.mp4", "video"}, {"ad_upper.wux", "study"}}));
    EXPECT_EQ(package("ad_good"), old_files()) << "the chosen record's package is left alone";
    // The year is one of the five stored fields, so its absence shows that no time was written for
    // this package.
    EXPECT_FALSE(engine_.prefs().has("ad_upper_updatedTime_year"));
    EXPECT_EQ(Data_updateVersion_manager().load_saved_updateTime("ad_upper"),
              *base::DateTime::from_fields(1970, 1, 1));
}

TEST_F(DownLoadManagerTest, EveryFailureKeepsTheOldPackageWholeAndLeavesNoTemporaryFile) {
    const struct {
        const char* key;
        const char* why;
    } cases[] = {
        {"ad_none", "no package on the server (404)"},
        {"ad_wrongpw", "a wrong zip password"},
        {"ad_damaged", "a damaged zip"},
        {"ad_climb", "a \"../\" entry"},
        {"ad_abs", "an absolute entry"},
        {"ad_link", "a link entry"},
        {"ad_one", "only one file"},
        {"../ad_good", "a content key that is no plain name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // For "../ad_good" the old files land in download/ad_good, because the path steps back out
        // of contents. They must survive there too.
        put_old(c.key);
        download(c.key);
        EXPECT_FALSE(manager_->is_succeed);
        EXPECT_EQ(package(c.key), old_files());
        expect_no_temporary_files();
        // Three steps up from download/contents/ad_climb end in the test's own folder; from one
        // level deeper they end in download. Both places are checked, as is the target of the
        // absolute entry.
        EXPECT_FALSE(fs::exists(dir_.path() / "escaped.wux"));
        EXPECT_FALSE(fs::exists(dir_.path() / "download/escaped.wux"));
        EXPECT_FALSE(fs::exists("/tmp/vesk-escaped-abs.wux"));
    }

    SCOPED_TRACE("the server is gone");
    base::Settings settings;
    // These settings replace the constructor's as a whole, so the password is given again and the
    // address is the one thing that differs.
    settings.set("pelto_zip_pw", kTestZipPw);
    settings.set("main_host", "http://127.0.0.1:1");
    base::install_settings(settings);
    put_old("ad_good");
    download("ad_good");
    EXPECT_FALSE(manager_->is_succeed);
    EXPECT_EQ(package("ad_good"), old_files());
    expect_no_temporary_files();
}

TEST_F(DownLoadManagerTest, ACancelAnywhereKeepsTheOldPackage) {
    SCOPED_TRACE("before the first frame");
    put_old("ad_big");
    auto id = manager_->start_routine(manager_->IEnum_download_contentFile(popup_, "ad_big"));
    // No frame has run since the start, so the cancel has to be honoured however little of the
    // request exists by then. The routine must still end by itself.
    manager_->dispose_www();
    frames_until([&] { return !manager_->routine_running(id); }, "no end after a cancel");
    EXPECT_FALSE(manager_->is_succeed);
    EXPECT_EQ(package("ad_big"), old_files());
    expect_no_temporary_files();

    SCOPED_TRACE("part-way through the transfer");
    // Paced to about 12 MB a second, so the transfer is still part-way after many frames.
    testkit::SlowRelay relay(64u << 10, std::chrono::milliseconds(5));
    // At 64 KiB every 5 ms the relay passes at most about 13 MB a second, so the 25 MB package
    // needs nearly two seconds, or many frames.
    const std::string relay_target = base::settings().get_string("main_host");
    ASSERT_TRUE(relay.start(relay_target));
    // Starting from a copy of the current settings keeps the zip password; only the host now
    // points to the relay.
    base::Settings paced = base::settings();
    paced.set("main_host", relay.base());
    base::install_settings(paced);
    id = manager_->start_routine(manager_->IEnum_download_contentFile(popup_, "ad_big"));
    bool cancelled_part_way = false;
    frames_until(
        [&] {
            const float done = manager_->www.download_progress();
            // Both bounds are strict, since 0 and 1 would mean a transfer not begun or already
            // complete. The flag limits the cancel to one call and later proves that it took
            // place.
            if (!cancelled_part_way && manager_->www && done > 0.0f && done < 1.0f) {
                manager_->dispose_www();
                cancelled_part_way = true;
            }
            return !manager_->routine_running(id);
        },
        "no end after a cancel part-way");
    EXPECT_TRUE(cancelled_part_way) << "the transfer never showed part-way";
    EXPECT_FALSE(manager_->is_succeed);
    EXPECT_EQ(package("ad_big"), old_files());
    expect_no_temporary_files();
    // The next part must talk to the site directly again, not through the relay.
    paced.set("main_host", relay_target);
    base::install_settings(paced);

    SCOPED_TRACE("while it unpacks");
    // Both flags are set before the start, or a quick install could pass the hook before it is
    // told to wait.
    g_hold_open = true;
    g_held = false;
    id = manager_->start_routine(manager_->IEnum_download_contentFile(popup_, "ad_good"));
    put_old("ad_good");
    frames_until([&] { return g_held.load(); }, "the install never began");
    // The cancel comes before the release. The other way round, the install could finish first and
    // replace the old package.
    manager_->dispose_www();
    g_hold_open = false;
    frames_until([&] { return !manager_->routine_running(id); }, "no end after a cancel");
    EXPECT_FALSE(manager_->is_succeed);
    EXPECT_EQ(package("ad_good"), old_files());
    expect_no_temporary_files();

    SCOPED_TRACE("the manager is destroyed");
    manager_->start_routine(manager_->IEnum_download_contentFile(popup_, "ad_big"));
    frames(1);
    // This destroys the manager in the middle of a download, so manager_ must not be used after
    // it. The later frames give leftover work a chance to show up as a changed package or a
    // staging file.
    engine_.destroy_immediate(manager_->object());
    frames(2);
    EXPECT_EQ(package("ad_big"), old_files());
    expect_no_temporary_files();
}

TEST_F(DownLoadManagerTest, TheTestServerFolderIsTheOneAskedForSizeAndPackage) {
    const std::string main = base::settings().get_string("main_host");
    EXPECT_EQ(DownLoadManager::get_package_url("ad_test"),
              main + "/wuxlor/peltamor_vidad/contents/ad_test.zip");
    // The name is percent-encoded byte by byte from its UTF-8 form: each Korean letter gives three
    // groups, and the space becomes %20 rather than a plus sign.
    EXPECT_EQ(DownLoadManager::get_package_url("광고 1"),
              main + "/wuxlor/peltamor_vidad/contents/%EA%B4%91%EA%B3%A0%201.zip");
    // get_package_url reads this static on each call, so the same key now leads to the ztest
    // folder without a new manager.
    Pelto_Statics::is_using_testServer = true;
    EXPECT_EQ(DownLoadManager::get_package_url("ad_test"),
              main + "/wuxlor/peltamor_vidad/ztest/contents/ad_test.zip");

    // The size a prompt shows, asked where the package comes from.
    http::Pending head = http::client(engine_).head(DownLoadManager::get_package_url("ad_test"));
    frames_until([&] { return head.is_done(); }, "no answer to HEAD");
    // The two ad_test zips hold videos of different length, so an answer from the normal folder
    // would not fit this size.
    EXPECT_EQ(head.header("Content-Length"),
              std::to_string(fs::file_size(site_.contents(true) / "ad_test.zip")));
    download("ad_test");
    EXPECT_TRUE(manager_->is_succeed);
    // operator[] gives an empty string for a missing name, so a lost file shows up as a failed
    // comparison and not as a crash.
    EXPECT_EQ(package("ad_test")["t.mp4"], "the test site's, longer");
}

}  // namespace
