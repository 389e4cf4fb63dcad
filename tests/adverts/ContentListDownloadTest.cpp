// The advert catalogue download against the real makers' server: the records, the cache file,
// the test server's list, and the cache kept whole when a reply fails or does not read.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "adverts/DetailFuncs_list.h"
#include "core/AdvertContentList.h"
#include "platform/base/Settings.h"
#include "tests/core/PopupTestSupport.h"
#include "tests/support/AdvertSite.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr auto kDeadline = std::chrono::seconds(30);

class ContentListDownload : public popuptest::PopupTest {
  protected:
    ContentListDownload() {
        // Points the download folder into this test's own temporary folder, so the cache starts
        // out absent.
        Pelto_Statics::local_parent_path = dir_.path().string();
        Pelto_Statics::local_download_path = (dir_.path() / "download").string();
        list_ = &engine_.create_object("0_SceneManager").add<DetailFuncs_list>();
    }

    // Starts the site and installs fresh settings whose main_host is the value start() returns.
    void serve(testkit::AdvertSite& site) {
        base::Settings settings;
        settings.set("main_host", site.start());
        base::install_settings(settings);
    }
    // Runs the download to its end; false when it did not end in time.
    void download() {
        const auto id = list_->start_routine(list_->IEnum_get_contentList_viaServer());
        // The reply comes from a real server, so the limit is wall-clock time, while the routine
        // is moved on by running frames.
        const auto limit = std::chrono::steady_clock::now() + kDeadline;
        while (list_->routine_running(id)) {
            ASSERT_LT(std::chrono::steady_clock::now(), limit) << "the download did not end";
            frames(1);
        }
    }
    fs::path cache() const { return dir_.path() / "download" / "bytes.wux"; }

    testkit::SettingsGuard settings_guard_;
    testkit::TempFolder server_dir_;
    DetailFuncs_list* list_ = nullptr;
};

// One component downloads four times in a row. The first run succeeds and its cache text becomes
// the baseline; the three failing runs after it must leave that text unchanged.
TEST_F(ContentListDownload, ARepliedListBecomesRecordsAndTheDecodedCache) {
    testkit::AdvertSite site(server_dir_.path() / "root");
    site.add_row(testkit::advert_row("ad_milk", "1", "20240301", "20240305", "5"));
    site.add_row(testkit::advert_row("ad_tea", "2", "20240310", "20240312", "3"));
    auto bad = testkit::advert_row("ad_bad", "1", "20240301", "20240301");
    bad["score"] = "12.5";
    // The good row goes in ahead of the bad one, so a reader that kept rows up to the first error
    // would hand over one record instead of none.
    site.add_row(testkit::advert_row("ad_fine", "1", "20240301", "20240301"), true);
    site.add_row(bad, true);
    serve(site);
    // Kept because the settings are replaced below, and the 404 case needs this host again.
    const std::string host = base::settings().get_string("main_host");

    download();
    ASSERT_TRUE(list_->is_succeed_get_contentList_from_server);
    ASSERT_TRUE(list_->downloaded_listDataSets);
    // Four rows were added, but the two marked for the test server stay out of the ordinary list.
    ASSERT_EQ(list_->downloaded_listDataSets->size(), 2u);
    EXPECT_EQ((*list_->downloaded_listDataSets)[1]->content_subtitle, "광고 ad_tea");
    const std::string cached = testkit::read_all(cache());
    EXPECT_NE(cached.find("광고 ad_tea"), std::string::npos) << "characters, not escapes";
    EXPECT_EQ(cached.find("\\u"), std::string::npos);
    const auto saved = list_->do_we_have_saved_listDataSet();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->size(), 2u);
    // The record takes the later of ad_milk's two dates: 20240305, not 20240301.
    EXPECT_EQ((*saved)[0]->updateTime, *base::DateTime::from_fields(2024, 3, 5));

    // The test server's list holds a score that is no whole number: nothing of it is taken.
    Pelto_Statics::is_using_testServer = true;
    // The list still holds two records from the first run, so the null check below also shows that
    // a failed run drops the earlier result.
    download();
    EXPECT_FALSE(list_->is_succeed_get_contentList_from_server);
    EXPECT_FALSE(list_->downloaded_listDataSets) << "no partial list";
    EXPECT_EQ(testkit::read_all(cache()), cached) << "the cache keeps the last good list";

    // No server at all.
    base::Settings settings;
    // Port 1 on the loopback, where no server is expected to listen, so the connection itself
    // fails.
    settings.set("main_host", "http://127.0.0.1:1");
    base::install_settings(settings);
    Pelto_Statics::is_using_testServer = false;
    download();
    EXPECT_FALSE(list_->is_succeed_get_contentList_from_server);
    EXPECT_EQ(testkit::read_all(cache()), cached);

    // A host that answers 404 for the list.
    settings.set("main_host", host + "/nowhere");
    base::install_settings(settings);
    download();
    EXPECT_FALSE(list_->is_succeed_get_contentList_from_server);
    EXPECT_EQ(testkit::read_all(cache()), cached);
}

// No rows is a valid answer: the result is a list that exists and is empty, not the null that a
// failure leaves.
TEST_F(ContentListDownload, AnEmptyCatalogueSucceedsAndReplacesTheCache) {
    fs::create_directories(dir_.path() / "download");
    // The stream is a temporary, closed at the end of this statement, so the old list is on disk
    // before the download. Finding "[]" afterwards then proves the file was replaced.
    std::ofstream(cache()) << R"([{"filename":"old"}])";
    testkit::AdvertSite site(server_dir_.path() / "empty");
    serve(site);
    download();
    EXPECT_TRUE(list_->is_succeed_get_contentList_from_server);
    ASSERT_TRUE(list_->downloaded_listDataSets);
    EXPECT_TRUE(list_->downloaded_listDataSets->empty());
    EXPECT_EQ(testkit::read_all(cache()), "[]");
    // No partly written file may remain beside the cache after a success.
    EXPECT_FALSE(fs::exists(dir_.path() / "download" / "bytes.wux.part"));
}

}  // namespace
