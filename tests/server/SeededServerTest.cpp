// A seeded data root served on 127.0.0.1: every read path answers as its callers expect. The
// root is the tests' shared seed (tests/support/SharedSeed.h), made once per test run with the
// tests' own keys.
#include <zip.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "clips/vesk_DownloadDB_process.h"
#include "clips/vesk_ListDataSet.h"
#include "clips/vesk_wuxFile_manager.h"
#include "core/AdvertContentList.h"
#include "core/ContentFileControls.h"
#include "core/Pelto_Statics.h"
#include "core/String_works.h"
#include "server/MakersServer.h"
#include "server/Seed.h"
#include "tests/support/BlockingHttp.h"
#include "tests/support/Requirement.h"
#include "tests/support/SeededServer.h"
#include "tests/support/SharedSeed.h"
#include "tests/support/StaticsReset.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSettings.h"

namespace {

namespace fs = std::filesystem;
using testkit::read_all;

// Checks a fully seeded server from the caller's side and the seeding itself. Tests of the
// SeededServer class fetch lists over HTTP, parse them with the program's own list and file
// readers, and then request the files those lists name, so a list and its files must agree. The
// Seed tests call seed_data_root directly with changed options and look at what is left on disk.
// They work on a private copy of the media cache, since they delete from it, and tests that need
// ffmpeg declare this before doing anything else.
constexpr const char* kTestPw = testkit::kUrlPw;
constexpr const char* kTestClipKey = testkit::kClipKey;
constexpr const char* kTestZipPw = testkit::kZipPw;
// The one advert of the seed whose package the server lacks.
constexpr const char* kAdvertWithoutPackage = "ad_watch";

// The repository's seed with the tests' own keys and a copy of the shared media cache, so no
// video or picture is made again.
server::SeedOptions test_seed_options(const testkit::TempFolder& scratch) {
    server::SeedOptions options = testkit::seed_options({});
    options.media_cache = scratch / "media";
    // A copy, because the cache test removes a video from this folder; in the shared cache that
    // would reach other tests.
    testkit::copy_shared_media_to(options.media_cache);
    return options;
}

// Unpacks every entry of the zip into `folder` with the password; false on any failure.
bool unzip_with_password(const std::string& bytes, const fs::path& folder,
                         const std::string& password) {
    // The bytes are first written beside the target folder, so "contents/ad1" is unpacked from
    // "contents/ad1.zip", because libzip opens the archive here by its path.
    fs::path zip_path = folder.parent_path() / (folder.filename().string() + ".zip");
    testkit::write_all(zip_path, bytes);
    int code = 0;
    zip_t* archive = zip_open(zip_path.c_str(), ZIP_RDONLY, &code);
    if (archive == nullptr) return false;
    // Applies to the encrypted entries opened after this call, so it has to come before the loop.
    zip_set_default_password(archive, password.c_str());
    bool ok = true;
    for (zip_int64_t i = 0; ok && i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t info;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &info);
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        // An entry that cannot be opened ends the loop. A wrong password is caught here or by the
        // length check below, depending on how far libzip gets with it.
        if (file == nullptr) {
            ok = false;
            break;
        }
        std::string data(info.size, '\0');
        // zip_fread returns the number of bytes read, or -1 on an error, so a single comparison
        // catches both a short read and a failure. An empty entry reads 0 of 0 bytes and passes.
        ok = zip_fread(file, data.data(), info.size) == static_cast<zip_int64_t>(info.size);
        zip_fclose(file);
        // Entries are written one by one, so a failure later in the archive leaves the earlier
        // files in place. A caller that tries again has to empty the folder first.
        if (ok) testkit::write_all(folder / info.name, data);
    }
    zip_close(archive);
    fs::remove(zip_path);
    return ok;
}

// Shares its name with testkit::SeededServer, which does the serving, so the helper is always
// written with its namespace here.
class SeededServer : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must stay first: the seed's videos are made with ffmpeg, so no server should be started
        // when it is not there.
        VESK_TEST_NEEDS(testkit::on_path("ffmpeg"), "ffmpeg (scripts/setup installs it)");
        http = std::make_unique<testkit::SeededServer>();
        client = std::make_unique<testkit::BlockingHttp>(http->port());
    }

    // Takes the site's name as it stands in the address and returns the list's JSON text. It uses
    // EXPECT because the ASSERT macros return without a value and so cannot be used in a function
    // that returns a string.
    std::string clip_list(const std::string& site) {
        auto reply =
            client->post("/wuxlor/" + site + "/get_vesk_content_list.php?p=1", {{"pw", kTestPw}});
        EXPECT_TRUE(reply);
        EXPECT_EQ(reply->status, 200);
        return reply->body;
    }

    // Declared first, so it is destroyed last, after the client, the server and the scratch
    // folder. The advert test points the static Pelto_Statics::local_contents_path into scratch,
    // and a static outlives the test that sets it.
    testkit::StaticsReset statics_;
    testkit::TempFolder scratch;
    std::unique_ptr<testkit::SeededServer> http;
    std::unique_ptr<testkit::BlockingHttp> client;
};

TEST_F(SeededServer, ClipListsParseWithoutErrorAndEveryStudyFileDecryptsAndReads) {
    for (const std::string site : {"vesk_chinese_test", "vesk_chinese_eng"}) {
        auto records = vesk_DownloadDB_process::jsonTxt_to_listDataSet(clip_list(site));
        // Without a minimum, an empty list would skip the loop below and the test would pass
        // having checked nothing.
        ASSERT_GE(records.size(), 5u) << site;
        for (const auto& record : records) {
            // A bad record is still handed back by the parser with this flag set, so the flag has
            // to be looked at before the other fields are used.
            ASSERT_FALSE(record->is_having_error) << site << " " << record->common_fileName;
            EXPECT_NO_THROW(record->make_db_from_rawSubtitle()) << record->common_fileName;

            const std::string path =
                "/wuxlor/" + site + "/contents/" + record->common_fileName + ".wuxcr";
            auto head = client->head(path);
            auto get = client->get(path);
            ASSERT_EQ(get->status, 200) << path;
            // The length announced by HEAD is compared with the bytes that GET really delivered,
            // so neither is taken on its own word.
            EXPECT_EQ(head->header("Content-Length"), std::to_string(get->body.size()));
            auto sections = vesk_wuxFile_manager::read_cipher_text(
                get->body, kTestClipKey, vesk_wuxFile_manager::Mode::for_study);
            // The list gives the count as text, and it must equal the number of sections found in
            // the decrypted file. A clip edited without updating its count fails here.
            EXPECT_EQ(sections.size(), static_cast<std::size_t>(std::stoi(record->sentence_count)));
            // The index counts from 1: it may equal the number of sections, and it is lowered by
            // one when used below.
            ASSERT_LE(record->zhongyao_section_index, static_cast<int>(sections.size()));
            for (const auto& section : sections) {
                EXPECT_TRUE(section.vidad_with_blank.has_value()) << path;
                EXPECT_FALSE(section.hanzis[0].empty()) << path;
                EXPECT_NE(section.shuoming1.find("1. "), std::string::npos) << path;
            }
            // The today line's sentence is the key section's sentence with its blanks.
            auto today = String_works::get_divided_strs(record->showToday_infos, "/");
            // The text has three pieces divided by "/": the first is a sentence with "__" for its
            // gap, and the second is what belongs in the gap.
            ASSERT_TRUE(today && today->size() == 3);
            std::string key_sentence = (*today)[0];
            // Fills the gap to get the full sentence back. With "a__c" and "b" the two underscores
            // are replaced and "abc" results.
            key_sentence.replace(key_sentence.find("__"), 2, (*today)[1]);
            std::string sentence = sections[record->zhongyao_section_index - 1].vidad;
            // The today line is written without these marks, so they are taken out of the
            // section's sentence before comparing. Each mark takes several bytes in UTF-8, so its
            // whole length is erased; erasing one byte would leave broken text. The search starts
            // again after each removal until none is left.
            for (const char* mark : {"，", "。", "？", "！"})
                for (std::size_t at; (at = sentence.find(mark)) != std::string::npos;)
                    sentence.erase(at, std::string_view(mark).size());
            // Containing is enough: the today line may be only a part of the section's sentence.
            EXPECT_NE(sentence.find(key_sentence), std::string::npos) << path << " " << sentence;

            auto thumb = client->get(
                ("/wuxlor/" + site + "/thumbs/" + record->common_fileName + ".jpg").c_str());
            ASSERT_EQ(thumb->status, 200);
            EXPECT_GT(thumb->body.size(), 500u);
            // FF D8 are the first two bytes of a JPEG file, so an error page or an empty picture
            // with status 200 would not pass.
            EXPECT_EQ(thumb->body.substr(0, 2), "\xFF\xD8");
        }
    }
}

TEST_F(SeededServer, BothOrdersHoldTheSameClipsAndDatedOnesComeFirstByDate) {
    auto registered = nlohmann::json::parse(clip_list("vesk_chinese_test"));
    auto reply = client->post("/wuxlor/vesk_chinese_test/get_vesk_content_list_by_showToday.php",
                              {{"pw", kTestPw}});
    auto by_date = nlohmann::json::parse(reply->body);
    // Ordering by date must not drop the clips that have no date.
    ASSERT_EQ(by_date.size(), registered.size());
    std::vector<std::string> dates;
    for (const auto& element : by_date) {
        std::string date = element["show_today"];
        // Removes leading blanks, so " 20240301" becomes "20240301". For an empty or all-blank
        // date the search finds nothing and returns npos, and the erase then clears the whole
        // string, which the next line skips.
        date.erase(0, date.find_first_not_of(' '));
        if (!date.empty()) dates.push_back(date);
    }
    ASSERT_FALSE(dates.empty());
    // With the year first and a fixed width, as in 20240301, comparing as text gives the order of
    // the dates.
    EXPECT_TRUE(std::is_sorted(dates.begin(), dates.end()));
    // Undated clips were left out of dates, so one standing at the front of the list would not
    // have been noticed above.
    EXPECT_FALSE(std::string(by_date[0]["show_today"]).empty());
}

TEST_F(SeededServer, MenuTextAndUpdateNoticeAreServed) {
    auto menu = client->get("/wuxlor/vesk_chinese_eng/menu_edited.txt?p=123");
    ASSERT_EQ(menu->status, 200);
    // The menu text has two levels: "@" divides the records, and "#" divides the four fields
    // inside a record.
    auto records = String_works::get_divided_strs(menu->body, "@");
    ASSERT_TRUE(records);
    EXPECT_EQ(records->size(), 30u);
    auto first = String_works::get_divided_strs((*records)[0], "#");
    ASSERT_TRUE(first && first->size() == 4);

    auto notice = client->get("/wuxlor/vesk_chinese_test/update.txt?p=1");
    ASSERT_EQ(notice->status, 200);
    auto pieces = String_works::get_divided_strs(notice->body, "@");
    ASSERT_TRUE(pieces && pieces->size() >= 3);
    // The second piece has to begin with this number and its slash, eight characters in all. What
    // follows the slash is left open.
    EXPECT_EQ((*pieces)[1].substr(0, 8), "1000609/");
}

TEST_F(SeededServer, AdvertPackagesUnzipWithTheZipPasswordAndArePresent) {
    auto reply = client->get("/wuxlor/peltamor_vidad/get_content_list.php?p=3333333");
    ASSERT_EQ(reply->status, 200);
    auto list = nlohmann::json::parse(reply->body);
    ASSERT_GE(list.size(), 4u);
    std::set<std::string> levels;
    // Points the program's content folder at a scratch "phone", so that do_we_have_contentFile
    // below looks at the files this test unpacks. It must be set before the loop, which also
    // builds its target folders from it.
    Pelto_Statics::local_contents_path = (scratch.path() / "phone" / "contents").string();
    for (const auto& advert : list) {
        for (const char* key :
             {"filename", "name", "subname", "sentence_count", "download_site", "bytes",
              "transform", "etc", "ios_check", "level", "upload_date", "update_date", "score"})
            ASSERT_TRUE(advert.at(key).is_string()) << key;
        const std::string key = advert["filename"];
        // Noted before the advert without a package is skipped, so its level counts as well.
        levels.insert(advert["level"].get<std::string>());
        const std::string path = "/wuxlor/peltamor_vidad/contents/" + key + ".zip";
        // This advert is listed on purpose although its package is missing: the list must still
        // name it, and the package must answer 404.
        if (key == kAdvertWithoutPackage) {
            EXPECT_EQ(client->get(path)->status, 404);
            continue;
        }
        auto head = client->head(path);
        // The size in the list is the real size of the zip, so it has to change whenever the
        // package is built anew.
        EXPECT_EQ(head->header("Content-Length"), advert["bytes"].get<std::string>());
        auto package = client->get(path);
        ASSERT_EQ(package->status, 200);
        const fs::path folder = fs::path(Pelto_Statics::local_contents_path) / key;
        // Proves that the entries are really encrypted; without this, a package that needs no
        // password would pass the next check too.
        EXPECT_FALSE(unzip_with_password(package->body, folder, "wrong password")) << key;
        // The failed attempt may have left files behind, and they must not help the check that the
        // content is complete.
        fs::remove_all(folder);
        ASSERT_TRUE(unzip_with_password(package->body, folder, kTestZipPw)) << key;
        EXPECT_TRUE(ContentFileControls().do_we_have_contentFile(key)) << key;

        // Inside the package the study file is plain text, protected only by the zip's password,
        // unlike the encrypted .wuxcr files of the clip sites.
        auto sections = vesk_wuxFile_manager::read_plain_text(read_all(folder / (key + ".wux")),
                                                              vesk_wuxFile_manager::Mode::sorted);
        EXPECT_EQ(sections.size(),
                  static_cast<std::size_t>(std::stoi(advert["sentence_count"].get<std::string>())));
        std::string video = read_all(folder / (key + ".mp4"));
        // "avc1" is the code by which an MP4 file marks an H.264 track, so finding it in the bytes
        // is enough and no decoder is needed.
        EXPECT_NE(video.find("avc1"), std::string::npos) << key << " is not H.264";
        // At least as long as the last section: the movie header's duration in its time scale.
        std::size_t mvhd = video.find("mvhd");
        ASSERT_NE(mvhd, std::string::npos);
        // Reads four bytes with the highest first, as MP4 stores numbers: 00 00 03 E8 gives 1000.
        // The cast to uint8_t comes first because char may be signed, and a byte such as E8 would
        // otherwise widen to a negative number.
        auto be32 = [&](std::size_t at) {
            return (std::uint32_t(std::uint8_t(video[at])) << 24) |
                   (std::uint32_t(std::uint8_t(video[at + 1])) << 16) |
                   (std::uint32_t(std::uint8_t(video[at + 2])) << 8) | std::uint8_t(video[at + 3]);
        };
        // Counted from the letters "mvhd", the time scale lies at 16 and the duration at 20 when
        // the header uses 32-bit times. A duration of 12500 at a scale of 1000 is 12.5 seconds. A
        // header with 64-bit times would need other offsets.
        double seconds = double(be32(mvhd + 20)) / be32(mvhd + 16);
        EXPECT_GE(seconds, sections.back().timeB) << key;

        auto thumb = client->get("/wuxlor/peltamor_vidad/contents/thumbs/" + key + ".jpg");
        EXPECT_EQ(thumb->status, 200);
        EXPECT_GT(thumb->body.size(), 500u);
    }
    // Exactly these three levels: an advert with another value would fail here, as would a level
    // without adverts.
    EXPECT_EQ(levels, (std::set<std::string>{"1", "2", "3"}));

    auto thumbs = client->get("/wuxlor/peltamor_vidad/contents/thumbs.zip");
    ASSERT_EQ(thumbs->status, 200);
    const fs::path thumbs_folder = scratch.path() / "phone" / "thumbs";
    ASSERT_TRUE(unzip_with_password(thumbs->body, thumbs_folder, kTestZipPw));
    // The loop runs over the whole list, so the advert that lacks a package must still have its
    // picture in the zip.
    for (const auto& advert : list)
        EXPECT_TRUE(fs::exists(thumbs_folder / (advert["filename"].get<std::string>() + ".jpg")));

    auto twin = client->get("/wuxlor/peltamor_vidad/ztest/get_content_list.php");
    // In the seeded root the ztest list is filled too and must be as long as the main one; only
    // the lengths are compared.
    EXPECT_EQ(nlohmann::json::parse(twin->body).size(), list.size());
}

TEST_F(SeededServer, TheAdvertCatalogueFillsEveryLevelWithNewAndOldAdverts) {
    auto reply = client->get("/wuxlor/peltamor_vidad/get_content_list.php?p=4444444");
    ASSERT_EQ(reply->status, 200);
    const auto records = AdvertContentList::parse(reply->body);
    ASSERT_GE(records.size(), 12u);
    std::map<ListDataSet::Level, int> per_level;
    int new_ones = 0;
    int without_package = 0;
    // Adding a negative span goes back 30 days from now. Adverts uploaded after this moment count
    // as new.
    const base::DateTime month_ago =
        *base::DateTime::now_local().plus(-std::chrono::hours(24) * 30);
    for (const auto& record : records) {
        ++per_level[record->level];
        // The comparison gives true or false, which adds 1 or 0.
        new_ones += record->uploadTime > month_ago;
        EXPECT_LE(record->uploadTime, record->updateTime) << record->common_fileName;
        const std::string path =
            "/wuxlor/peltamor_vidad/contents/" + record->common_fileName + ".zip";
        // HEAD is enough to learn whether the package exists and spares loading every zip.
        if (client->head(path)->status == 404) {
            ++without_package;
            EXPECT_EQ(record->common_fileName, kAdvertWithoutPackage);
        }
    }
    // Uses count because per_level[ERROR] would create the entry it is asking about.
    EXPECT_EQ(per_level.count(ListDataSet::Level::ERROR), 0u);
    for (const auto level :
         {ListDataSet::Level::LEVEL1, ListDataSet::Level::LEVEL2, ListDataSet::Level::LEVEL3})
        EXPECT_GE(per_level[level], 4) << static_cast<int>(level);
    // At least three are new, but not all of them, so a list split by age has something on both
    // sides.
    EXPECT_GE(new_ones, 3);
    EXPECT_LT(new_ones, static_cast<int>(records.size()));
    EXPECT_EQ(without_package, 1);
    EXPECT_EQ(reply->body.find("seed_"), std::string::npos) << "seed-only keys are not served";
}

TEST_F(SeededServer, FallbackListNamesABackupVideoForEveryClip) {
    auto reply = client->get("/wuxlor/vesk_chinese_test/Movie_Backup/_phps/get_backup_list.php");
    ASSERT_EQ(reply->status, 200);
    // Records are divided by "☠", and the clip's name and its video address inside a record by
    // "☣".
    auto records = String_works::get_divided_strs(reply->body, "☠");
    ASSERT_TRUE(records);
    ASSERT_GE(records->size(), 30u);
    // The shared seed names its videos without a host; the server answers them on its own.
    const std::string base = http->base_address() + "/backup";
    for (const std::string& record : *records) {
        auto fields = String_works::get_divided_strs(record, "☣");
        ASSERT_TRUE(fields && fields->size() == 2) << record;
        const std::string& url = (*fields)[1];
        // The address must be complete, host and port included, and its file name must be the
        // clip's own name.
        ASSERT_EQ(url, base + "/backup_movie/" + (*fields)[0] + ".mp4");
        // The client takes a path on its own server, so the host is cut off: what is left after
        // base is "/backup_movie/" and the file, and "/backup" is put in front again.
        auto head = client->head("/backup" + url.substr(base.size()));
        ASSERT_EQ(head->status, 200) << url;
        EXPECT_GT(std::stoll(head->header("Content-Length")), 0) << url;
    }
}

TEST(Seed, RefusesAFolderThatHoldsDataAndLeavesNothingBehindWhenItFails) {
    VESK_TEST_NEEDS(testkit::on_path("ffmpeg"), "ffmpeg (scripts/setup installs it)");
    testkit::TempFolder scratch;
    server::SeedOptions options = test_seed_options(scratch);

    // One file in the folder is enough for the seed to refuse it, and that file must be unchanged
    // afterwards.
    options.data_root = scratch.path() / "used";
    testkit::write_all(options.data_root / "keep.txt", "mine");
    EXPECT_THROW(server::seed_data_root(options), server::SeedError);
    EXPECT_EQ(read_all(options.data_root / "keep.txt"), "mine");

    // A seed folder with one broken study file: the seed fails and leaves no root.
    fs::path broken = scratch.path() / "seed";
    // The seed folder is copied first because one of its files is about to be overwritten, and the
    // repository's own must stay as it is.
    fs::copy(options.seed_dir, broken, fs::copy_options::recursive);
    testkit::write_all(broken / "clips" / "study_kor" / "hls02.wux",
                       R"({"title":"2_hls02_7","subtitle":"x"})");
    options.seed_dir = broken;
    options.data_root = scratch.path() / "fresh";
    // Written as try and catch instead of EXPECT_THROW because the message is checked as well: it
    // must name the file that could not be read. FAIL covers the case where nothing is thrown.
    try {
        server::seed_data_root(options);
        FAIL() << "a broken study file was seeded";
    } catch (const server::SeedError& error) {
        EXPECT_NE(std::string(error.what()).find("hls02.wux"), std::string::npos) << error.what();
    }
    // Lists what is allowed in scratch instead of looking only for "fresh", so a half-built root
    // left under some other name would be found too.
    for (const auto& entry : fs::directory_iterator(scratch.path()))
        EXPECT_TRUE(entry.path().filename() == "used" || entry.path().filename() == "seed" ||
                    entry.path().filename() == "media")
            << entry.path();

    // Back to the good seed folder, so that the short key is the only reason left for the error.
    options.seed_dir = fs::path(VESK_ASSETS_DIR) / "seed";
    options.clip_key = "short";
    EXPECT_THROW(server::seed_data_root(options), server::SeedError);
}

TEST(Seed, MediaMadeOnceComesFromTheCacheAndTheFallbackListIsOnTheServedBackupHost) {
    VESK_TEST_NEEDS(testkit::on_path("ffmpeg"), "ffmpeg (scripts/setup installs it)");
    testkit::TempFolder scratch;
    server::SeedOptions options = test_seed_options(scratch);
    // One video missing from the cache: ffmpeg makes it, and the cache keeps it.
    const auto cached_videos = [&] {
        std::vector<fs::path> videos;
        for (const auto& entry : fs::directory_iterator(options.media_cache))
            if (entry.path().extension() == ".mp4") videos.push_back(entry.path());
        // A directory is listed in no particular order, so the names are sorted to make two
        // listings comparable.
        std::sort(videos.begin(), videos.end());
        return videos;
    };
    const std::vector<fs::path> videos = cached_videos();
    ASSERT_FALSE(videos.empty());
    fs::remove(videos.front());
    options.data_root = scratch.path() / "first";
    server::seed_data_root(options);
    // The list of names is the same as before the removal: the missing video was made again,
    // stored in the cache, and given the same name as before.
    EXPECT_EQ(cached_videos(), videos);

    // No ffmpeg the second time: every video and picture must come from the cache.
    options.ffmpeg = scratch.path() / "no-ffmpeg-here";
    // A new root each time, since the seed refuses a folder that already holds data.
    options.data_root = scratch.path() / "second";
    server::seed_data_root(options);
    const fs::path video = "backup/public/backup_movie/vsk01clip01.mp4";
    // Compares whole files: a video taken from the cache must be the same, byte for byte, in both
    // roots.
    EXPECT_EQ(read_all(scratch.path() / "first" / video),
              read_all(scratch.path() / "second" / video));

    // With neither a cache nor a working ffmpeg the videos cannot come from anywhere, so the seed
    // has to fail, and it must not leave a root behind.
    options.media_cache.clear();
    options.data_root = scratch.path() / "third";
    EXPECT_THROW(server::seed_data_root(options), server::SeedError);
    EXPECT_FALSE(fs::exists(options.data_root));

    // Seeded without a backup host, the list's addresses are answered on the server that serves
    // the root.
    {
        // The block ends the server's life before the list file of the same root is rewritten
        // further down.
        server::ServerConfig config;
        config.data_root = scratch.path() / "first";
        server::MakersServer served(config);
        const int port = served.start();
        testkit::BlockingHttp client(port);
        auto reply = client.get("/wuxlor/vesk_chinese_test/Movie_Backup/_phps/get_backup_list.php");
        ASSERT_TRUE(reply);
        auto records = String_works::get_divided_strs(reply->body, "☠");
        ASSERT_TRUE(records);
        const std::string base =
            "☣http://127.0.0.1:" + std::to_string(port) + "/backup/backup_movie/";
        for (const std::string& record : *records) {
            EXPECT_NE(record.find(base), std::string::npos) << record;
            // "/backup_movie/" is 14 characters long, so stepping back 14 from the end of base
            // keeps that folder and the file name, for example "/backup_movie/vsk01clip01.mp4".
            // All of this counts bytes, so the several bytes of "☣" in base do no harm. The number
            // must change if the folder's name does.
            const std::string video = record.substr(record.find(base) + base.size() - 14);
            EXPECT_EQ(client.head("/backup" + video)->status, 200) << video;
        }
    }

    const fs::path list =
        scratch.path() / "first/main/vesk_chinese_test/private" / server::kBackupListFile;
    // Replaces the start of each address in the stored list: "/backup", as seeded without a host,
    // becomes the full address. Nothing has to listen on port 9, as only the text is examined.
    server::rebase_backup_list(scratch.path() / "first", "/backup", "http://127.0.0.1:9/backup");
    // Read from the disk and not through a server, which would put its own address in front of
    // entries that have no host.
    auto records = String_works::get_divided_strs(read_all(list), "☠");
    ASSERT_TRUE(records);
    for (const std::string& record : *records)
        EXPECT_NE(record.find("☣http://127.0.0.1:9/backup/backup_movie/"), std::string::npos)
            << record;
}

}  // namespace
