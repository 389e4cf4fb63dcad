// The advert thumbnail cache against the real makers' server: which fetch runs for how many
// missing pictures, the one retry, single pictures kept only when they are whole pictures, the
// archive swapped in only when it unpacked whole (hostile archives keep the old pictures), the
// loading popup's bar during the archive, and the rule that lets a list open offline.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>

#include "adverts/DetailFuncs_list.h"
#include "core/ListDataSet.h"
#include "core/Loading_popupObj.h"
#include "core/scenes/LoadingPopup.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/base/TextFile.h"
#include "tests/core/PopupTestSupport.h"
#include "tests/support/AdvertSite.h"
#include "tests/support/PictureFixture.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSettings.h"
#include "tests/support/ZipFixture.h"

namespace fs = std::filesystem;

namespace {

// Bounds each fetch, retry included, in real time.
constexpr auto kDeadline = std::chrono::seconds(60);
using Files = std::map<std::string, std::string>;

class ThumbnailFetch : public popuptest::PopupTest {
  protected:
    // The thumbnail folder is named but not created, so a test that never calls keep_old runs with
    // the folder missing. The 13 keys let tests reach both sides of the step from 5 to 6 missing
    // pictures.
    ThumbnailFetch() : site_(server_dir_.path() / "root") {
        Pelto_Statics::local_parent_path = dir_.path().string();
        Pelto_Statics::local_download_path = (dir_.path() / "download").string();
        Pelto_Statics::local_thumbs_path = (dir_.path() / "download/thumbs").string();
        Pelto_Statics::is_debug_print = true;
        for (int i = 0; i < 13; ++i)
            keys_.push_back("ad_" + std::to_string(i));
        for (const std::string& key : keys_) {
            auto record = std::make_shared<ListDataSet>();
            record->common_fileName = key;
            records_.push_back(record);
        }
    }

    // Starts the server with what the test put in its folders.
    void serve() {
        // site_.start() yields the address the list has to fetch from, so the settings can be
        // installed only after it, and the scene opens after both. Until this has run list_ is
        // null, and neither run() nor fetch_if_needed() may be called.
        base::Settings settings;
        settings.set("pelto_zip_pw", testkit::kZipPw);
        settings.set("main_host", site_.start());
        base::install_settings(settings);
        open_scene("1_List", {popup_templates::loading_popup()});
        list_ = &engine_.create_object("0_SceneManager").add<DetailFuncs_list>();
    }
    // The picture the server holds for a key (a different colour each).
    static std::string picture(int i) { return testkit::png_bytes({20 * i, 255 - 10 * i, 100}); }
    // Covers the half-open range [from, to). The server names a picture key plus ".jpg", the phone
    // key plus ".img_thumb".
    void serve_singles(int from, int to) {
        for (int i = from; i < to; ++i)
            testkit::write_all(site_.contents() / "thumbs" / (keys_[i] + ".jpg"), picture(i));
    }
    // The default password is the one put into the settings; passing another makes an archive the
    // list cannot open.
    void serve_archive(const std::vector<testkit::ZipItem>& items,
                       const std::string& password = testkit::kZipPw) {
        testkit::write_zip(site_.contents() / "thumbs.zip", items, password);
    }
    std::vector<testkit::ZipItem> whole_archive() const {
        std::vector<testkit::ZipItem> items;
        for (int i = 0; i < 13; ++i)
            items.push_back({keys_[i] + ".jpg", picture(i)});
        return items;
    }
    // The phone's pictures: every key up to `count` with the old picture "old <key>".
    void keep_old(int count) {
        // Created even for a count of 0, because an empty folder and a missing one lead to
        // different results.
        fs::create_directories(thumbs());
        for (int i = 0; i < count; ++i)
            testkit::write_all(thumbs() / (keys_[i] + ".img_thumb"), "old " + keys_[i]);
    }
    fs::path thumbs() const { return dir_.path() / "download/thumbs"; }
    Files on_phone() const {
        Files files;
        std::error_code ec;
        // A missing folder reads as an empty map. Comparing two such maps compares both the names
        // and the full contents.
        if (!fs::is_directory(thumbs(), ec)) return files;
        for (const auto& entry : fs::directory_iterator(thumbs()))
            files[entry.path().filename().string()] = testkit::read_all(entry.path());
        return files;
    }
    // Runs a routine of the list to its end within the deadline.
    void run(engine::Routine routine) {
        // Frames run until the list no longer knows the routine, so the checks after this call see
        // its final state.
        const auto id = list_->start_routine(std::move(routine));
        ASSERT_TRUE(testkit::frames_within(
            engine_, [&] { return !list_->routine_running(id); }, kDeadline))
            << "the fetch did not end";
    }
    void fetch_if_needed() {
        run(list_->IEnum_download_thumbs_ifNeed(records_, engine::ObjectRef()));
    }
    // Counts lines, not occurrences: a line that holds the fragment twice adds one.
    int lines_with(const std::string& fragment) const {
        int n = 0;
        for (const auto& line : log_.lines())
            if (line.text.find(fragment) != std::string::npos) ++n;
        return n;
    }
    // Nothing of an unpacking is left over, and nothing left the download folder.
    void expect_no_leftovers() const {
        EXPECT_FALSE(fs::exists(DetailFuncs_list::thumb_staging_folder()));
        EXPECT_FALSE(fs::exists(dir_.path() / "download" / "thumbs.zip"));
        EXPECT_FALSE(fs::exists(dir_.path() / "escaped.jpg"));
        // The target of the absolute archive entry used below. It lies outside the temporary
        // folders, so a file already there by other means would fail this check too.
        EXPECT_FALSE(fs::exists("/tmp/vesk-escaped-thumb.jpg"));
    }

    testkit::SettingsGuard settings_guard_;
    // Has to be declared before site_, whose initializer uses this folder's path: members are
    // constructed in declaration order, whatever order an initializer list has.
    testkit::TempFolder server_dir_;
    testkit::AdvertSite site_;
    base::LogCapture log_;
    std::vector<std::string> keys_;
    DetailFuncs_list::Records records_;
    DetailFuncs_list* list_ = nullptr;
};

// With 13 records, keeping 8 leaves 5 missing and keeping 7 leaves 6, which are the two sides of
// the limit between single fetches and the archive.
TEST_F(ThumbnailFetch, MissingCountsChooseTheFetch) {
    // 0 missing: nothing is asked for. 5: one by one. 6, and a missing folder: the archive.
    // The server holds only what the expected branch takes, so the other would bring nothing.
    const struct {
        int kept;  // -1: no folder
        bool archive;
        const char* branch;
    } cases[] = {
        {13, false, nullptr},
        {8, false, "donwload thumb case 2"},
        {7, true, "donwload thumb case 1"},
        {-1, true, "donwload thumb case 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        // Each row has a server of its own, which ends with the row; the fixture's site_ is not
        // started in this test.
        testkit::TempFolder server;
        testkit::AdvertSite site(server.path() / "root");
        if (c.archive) {
            std::vector<testkit::ZipItem> items;
            for (int i = 0; i < 13; ++i)
                items.push_back({keys_[i] + ".jpg", picture(i)});
            testkit::write_zip(site.contents() / "thumbs.zip", items, testkit::kZipPw);
        } else {
            for (int i = 0; i < 13; ++i)
                testkit::write_all(site.contents() / "thumbs" / (keys_[i] + ".jpg"), picture(i));
        }
        // Clears what the row before fetched, and for -1 leaves the folder missing.
        fs::remove_all(thumbs());
        if (c.kept >= 0) keep_old(c.kept);
        base::Settings settings;
        settings.set("pelto_zip_pw", testkit::kZipPw);
        settings.set("main_host", site.start());
        base::install_settings(settings);
        // The scene and the list are made once, in the first row, after the settings exist. Later
        // rows only install new settings, so the list has to read the host anew for every fetch.
        if (list_ == nullptr) {
            open_scene("1_List", {popup_templates::loading_popup()});
            list_ = &engine_.create_object("0_SceneManager").add<DetailFuncs_list>();
        }
        // A missing folder is reported as a fixed count of its own rather than as 13 missing
        // pictures.
        const int expected_missing =
            c.kept < 0 ? DetailFuncs_list::kFolderMissingCount : 13 - c.kept;
        EXPECT_EQ(
            list_->get_lacked_thumbsCounts_onLocal(Pelto_Statics::local_thumbs_path, records_),
            expected_missing);
        // Drops the lines of earlier rows, so the counts below belong to this fetch alone.
        log_.clear();
        fetch_if_needed();

        const Files phone = on_phone();
        // Fatal, because phone.at() below throws for a name that is absent.
        ASSERT_EQ(phone.size(), 13u);
        for (int i = 0; i < 13; ++i) {
            const std::string& got = phone.at(keys_[i] + ".img_thumb");
            // The archive replaces the folder whole; single fetches only add.
            const bool kept_old = !c.archive && i < c.kept;
            EXPECT_EQ(got, kept_old ? "old " + keys_[i] : picture(i)) << keys_[i];
        }
        const char* other = c.archive ? "donwload thumb case 2" : "donwload thumb case 1";
        EXPECT_EQ(lines_with(other), 0);
        // The archive logs its branch line once, 1 + 0. Single fetches add a result line holding
        // the same words, 1 + 1 = 2. With nothing missing the shorter fragment has to match no
        // line of either branch. The spelling must equal the logged text.
        EXPECT_EQ(lines_with(c.branch ? c.branch : "donwload thumb case"),
                  c.branch ? 1 + !c.archive : 0)
            << "the branch, and for single fetches its result";
        EXPECT_EQ(lines_with("one more time"), 0) << "no retry after a success";
        EXPECT_EQ(
            list_->get_lacked_thumbsCounts_onLocal(Pelto_Statics::local_thumbs_path, records_), 0);
        expect_no_leftovers();
    }
}

// The retry repeats the whole fetch, not one picture: three missing pictures give 3 x 2 = 6 failed
// requests but a single retry line.
TEST_F(ThumbnailFetch, EachFetchThatBringsNothingRunsOnceMoreThenGivesUp) {
    keep_old(10);  // 3 missing, and the server has no single pictures
    serve();
    fetch_if_needed();
    EXPECT_FALSE(list_->is_succeed_get_thumbs_from_server);
    EXPECT_EQ(lines_with("not fetched (status 404)"), 6) << "three pictures, twice";
    EXPECT_EQ(lines_with("one more time"), 1);
    EXPECT_EQ(on_phone().size(), 10u);

    // Seven missing and no archive on the server: two archive requests, the folder untouched.
    fs::remove_all(thumbs());
    // Keeping 6 of 13 leaves 7 missing, past the limit of 5, so the same server is now asked for
    // the archive.
    keep_old(6);
    log_.clear();
    fetch_if_needed();
    EXPECT_FALSE(list_->is_succeed_get_thumbs_from_server);
    EXPECT_EQ(lines_with("thumbnail archive not fetched (status 404)"), 2);
    EXPECT_EQ(on_phone().size(), 6u);
    expect_no_leftovers();
}

TEST_F(ThumbnailFetch, ASinglePictureIsKeptOnlyWhenItArrivedWholeAndIsAPicture) {
    keep_old(10);
    serve_singles(10, 11);  // ad_10 is a picture, ad_11 is missing (404)
    // The server does hold this file, so no 404 rejects it; the body has to be turned down because
    // it does not decode.
    testkit::write_all(site_.contents() / "thumbs" / "ad_12.jpg", "<html>not found</html>");
    serve();
    // Starts the single fetch directly, without the retry around it, which is why the decode
    // failure below is logged once and not twice.
    run(list_->IEnum_get_thumbs_individually(Pelto_Statics::local_thumbs_path, records_));
    // One picture out of three is enough to set the flag, so true does not mean that nothing is
    // missing any more.
    EXPECT_TRUE(list_->is_succeed_get_thumbs_from_server) << "one picture arrived";
    const Files phone = on_phone();
    EXPECT_EQ(phone.size(), 11u);
    EXPECT_EQ(phone.at("ad_10.img_thumb"), picture(10));
    EXPECT_FALSE(phone.count("ad_11.img_thumb")) << "a 404 is never cached";
    EXPECT_FALSE(phone.count("ad_12.img_thumb")) << "a body that is no picture is never cached";
    EXPECT_EQ(lines_with("ad_12 does not decode"), 1);
    for (const auto& [name, bytes] : phone)
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    // Asks for the exact name a temporary file would have had, so the check holds even if that
    // naming stops using ".tmp".
    EXPECT_FALSE(fs::exists(base::temporary_name_for(thumbs() / "ad_12.img_thumb")));
}

TEST_F(ThumbnailFetch, AHostileOrDamagedArchiveKeepsTheOldPicturesAndCountsAsFailed) {
    std::string damaged;
    {
        testkit::TempFolder scratch;
        testkit::write_zip(scratch / "whole.zip", whole_archive(), testkit::kZipPw);
        damaged = testkit::read_all(scratch / "whole.zip");
        // A zip keeps its central directory at the end, so the first half of the file has lost the
        // list of its entries.
        damaged.resize(damaged.size() / 2);
    }
    // Most archives here begin with a good picture for ad_0. If entries went straight into the
    // live folder, that picture would replace the old one before the bad entry was reached.
    const struct {
        const char* what;
        std::vector<testkit::ZipItem> items;
        std::string password;
        std::string raw;  // served instead of a zip when set
    } cases[] = {
        {"a climbing entry",
         {{"ad_0.jpg", picture(0)}, {"../../escaped.jpg", picture(1)}},
         testkit::kZipPw,
         ""},
        {"an absolute entry",
         {{"ad_0.jpg", picture(0)}, {"/tmp/vesk-escaped-thumb.jpg", picture(1)}},
         testkit::kZipPw,
         ""},
        {"a link entry",
         {{"ad_0.jpg", picture(0)}, {"ad_1.jpg", "/etc/passwd", true}},
         testkit::kZipPw,
         ""},
        {"a wrong password", {{"ad_0.jpg", picture(0)}}, "another-password", ""},
        {"a damaged archive", {}, "", damaged},
        {"no pictures at all", {{"readme.txt", "nothing"}}, testkit::kZipPw, ""},
    };
    // Five kept leaves 8 missing, so every row takes the archive branch. Since each failure leaves
    // the folder as it was, the next row starts from the same state.
    keep_old(5);
    const Files old = on_phone();
    serve();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty raw text means that the row's items are zipped; otherwise the raw bytes are
        // served as thumbs.zip.
        if (c.raw.empty())
            serve_archive(c.items, c.password);
        else
            testkit::write_all(site_.contents() / "thumbs.zip", c.raw);
        log_.clear();
        fetch_if_needed();
        EXPECT_FALSE(list_->is_succeed_get_thumbs_from_server) << "the failure is reported";
        EXPECT_EQ(lines_with("thumbnail archive not put in place"), 2) << "tried twice";
        // Compares names and bytes of the whole folder, so neither an added, a lost nor a
        // rewritten file passes.
        EXPECT_EQ(on_phone(), old) << "the old pictures stay";
        expect_no_leftovers();
    }
}

TEST_F(ThumbnailFetch, ArchivePicturesOfEitherCaseTakeTheThumbnailExtension) {
    std::vector<testkit::ZipItem> items = whole_archive();
    items[0].name = "ad_0.JPG";
    // Only the last extension is exchanged: ad_1.jpg.JPG becomes ad_1.jpg.img_thumb, which is not
    // the name looked up for ad_1.
    items[1].name = "ad_1.jpg.JPG";
    serve_archive(items);
    serve();
    run(list_->IEnum_get_thumbsALL_viaServer());
    EXPECT_TRUE(list_->is_succeed_get_thumbs_from_server);
    const Files phone = on_phone();
    EXPECT_EQ(phone.at("ad_0.img_thumb"), picture(0));
    EXPECT_TRUE(phone.count("ad_1.jpg.img_thumb"));
    EXPECT_EQ(phone.count("ad_0.JPG"), 0u);
}

TEST_F(ThumbnailFetch, TheArchiveDrivesTheLoadingPopupsBarInsteadOfItsSpinner) {
    // Incompressible pictures, big enough that the transfer spans frames.
    std::vector<testkit::ZipItem> items = whole_archive();
    // 24 << 20 is 25,165,824 bytes. Left as zeros they would compress to almost nothing and the
    // transfer could end within a frame.
    std::string noise(24u << 20, '\0');
    std::uint32_t x = 12345;
    // A linear congruential generator with a fixed start, so every run serves the same bytes. The
    // top 8 bits are taken because the low bits of such a generator repeat after a short period;
    // the unsigned overflow wraps by definition.
    for (char& c : noise)
        c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
    items.push_back({"padding.bin", noise});
    serve_archive(items);
    serve();
    Loading_popupObj& loading = *engine_.find("Loading_popup")->get<Loading_popupObj>();
    loading.show();
    // Makes sure the bar is off beforehand, so its appearance after the next frame is the work of
    // the archive routine.
    ASSERT_FALSE(loading.uiProgressBar->object().active_self()) << "hidden as the popup shows";
    // Started without run(), which would step through to the end and leave no frame in which to
    // look at the bar.
    list_->start_routine(list_->IEnum_get_thumbsALL_viaServer());
    frames(1);
    EXPECT_TRUE(loading.uiProgressBar->object().active_self());
    EXPECT_FALSE(loading.progressObj->active_self());
    float highest = 0.0f;
    const auto limit = std::chrono::steady_clock::now() + kDeadline;
    // www_thumbs_for_all is set while the request is under way, so the loop ends with the
    // transfer. The deadline ends it if the request never does.
    while (list_->www_thumbs_for_all && std::chrono::steady_clock::now() < limit) {
        // Keeps the highest value seen, so the check does not depend on what the bar shows in the
        // last frame.
        highest = std::max(highest, loading.uiProgressBar->value());
        frames(1);
    }
    EXPECT_GT(highest, 0.0f) << "the bar follows the transfer";
    EXPECT_LE(highest, 1.0f);
    EXPECT_TRUE(log_.contains("finish progress"));
    loading.unshow();
    EXPECT_FALSE(loading.uiProgressBar->object().active_self()) << "hiding the popup hides it";
}

// The limit applies to missing pictures, not to the length of the list. Fifteen records are
// refused with an empty folder, and accepted once one picture is there: 15 - 1 = 14.
TEST_F(ThumbnailFetch, ASavedListOpensOfflineWithAtMostFourteenPicturesMissing) {
    serve();
    EXPECT_FALSE(list_->can_open_with_saved_list(records_)) << "no thumbnail folder";
    // Creates the folder without any picture in it, so from here on the count decides and not the
    // missing folder.
    keep_old(0);
    DetailFuncs_list::Records fifteen = records_;
    for (int i = 0; i < 2; ++i) {
        auto record = std::make_shared<ListDataSet>();
        record->common_fileName = "ad_extra_" + std::to_string(i);
        fifteen.push_back(record);
    }
    // The first 14 of the 15 records, all without a picture, which is exactly the limit.
    DetailFuncs_list::Records fourteen(fifteen.begin(), fifteen.end() - 1);
    EXPECT_TRUE(list_->can_open_with_saved_list(fourteen));
    EXPECT_FALSE(list_->can_open_with_saved_list(fifteen));
    keep_old(1);
    EXPECT_TRUE(list_->can_open_with_saved_list(fifteen));
    EXPECT_FALSE(list_->can_open_with_saved_list({})) << "no saved records";
}

TEST_F(ThumbnailFetch, NamesAreComparedExactlyAndTheLackedKeysKeepRecordOrder) {
    serve();
    // With no folder the result is an empty optional, not a list of every key, so a caller has to
    // test it before reading the keys.
    EXPECT_FALSE(
        list_->get_lackedThumb_commonName_onLocal(Pelto_Statics::local_thumbs_path, records_));
    keep_old(13);
    // One rename changes the case of the key and the next that of the extension; either is enough
    // for the picture to count as lacking.
    fs::rename(thumbs() / "ad_3.img_thumb", thumbs() / "AD_3.img_thumb");
    fs::rename(thumbs() / "ad_7.img_thumb", thumbs() / "ad_7.IMG_THUMB");
    const auto lacked =
        list_->get_lackedThumb_commonName_onLocal(Pelto_Statics::local_thumbs_path, records_);
    ASSERT_TRUE(lacked);
    // The keys follow the records, not the order in which the folder happens to list its files.
    EXPECT_EQ(*lacked, (std::vector<std::string>{"ad_3", "ad_7"}));
    // Eleven of thirteen pictures still match, and that is not enough: a single lacking name makes
    // the answer false.
    EXPECT_FALSE(list_->do_have_Thumbs_onLocal(Pelto_Statics::local_thumbs_path, records_));
}

}  // namespace
