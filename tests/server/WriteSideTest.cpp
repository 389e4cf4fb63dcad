// The write side of the makers' server over real HTTP on 127.0.0.1: registrations and updates
// read back through the content lists, the check and flag scripts, uploads by kind, and the
// table of writes that must be refused without changing anything.
#include <sqlite3.h>
#include <zip.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ServerTestSupport.h"
#include "platform/http/Client.h"
#include "server/MakersServer.h"
#include "server/Sites.h"
#include "tests/support/BlockingHttp.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testkit::read_all;
using testkit::write_all;
using Fields = std::vector<http::FormField>;

// Sent as the form field pw. Alone it is enough for the clip list, check_db.php and error reports;
// the other clip writes tested here want the admin token on top of it.
constexpr const char* kTestPw = "write-test-pw";
constexpr const char* kTestToken = "write-test-admin-token";
// Both the server and raw_zip() use this password. An archive encrypted with another one must be
// refused with 400.
constexpr const char* kTestZipPw = "write-test-zip-pw";
// 64u << 10 is 65536 bytes. The refusal table sends a content of 65537 bytes, so the body passes
// the limit before its other fields are counted.
constexpr std::size_t kTestPayloadLimit = 64u << 10;
// Kept far below the payload limit, so that a picture of 4097 bytes fits easily in a request body
// and its 413 can only come from a smaller cap than that one.
constexpr std::size_t kTestPictureLimit = 4096;
// Site prefixes end with a slash, because script names and served paths are appended to them
// directly.
constexpr const char* kClips = "/wuxlor/vesk_chinese_test/";
constexpr const char* kAdverts = "/wuxlor/peltamor_vidad/";

// Every file below the data root but the databases and the scratch folders, with its bytes.
std::map<std::string, std::string> files_of(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // The path is taken relative to the root, so a file in a site's scratch folder reads like
        // main/peltamor_vidad/incoming/x and holds "/incoming/" with both slashes.
        std::string relative = fs::relative(entry.path(), root).string();
        // Matching on part of the name also leaves out the files SQLite keeps beside a database,
        // such as site.sqlite-wal, which may change without any write by a test. What the
        // databases hold is compared through the lists instead.
        if (!entry.is_regular_file() || relative.find("site.sqlite") != std::string::npos ||
            relative.find("/incoming/") != std::string::npos)
            continue;
        // Keyed by relative path, so two snapshots compare equal whatever order the folder walk
        // took. Folders themselves are not recorded: a new empty folder makes no difference to the
        // result.
        files[relative] = read_all(entry.path());
    }
    return files;
}

// Runs a real server on a data folder of its own for each test, since GoogleTest builds a new
// fixture object per test. Tests write with post(), post_admin() or upload(), then look at the
// result through list(), clip_row(), file_size() or the files under the data folder. A test may
// call start() again to restart the server on the same data.
class WriteSideTest : public ::testing::Test {
  protected:
    void SetUp() override { start(kTestToken); }

    // Also serves as a restart: the data folder is left as it is, so everything stored before is
    // there for the new server. An empty token configures a server without one.
    void start(const std::string& token) {
        // The client goes first, so it holds no connection to a server that is being stopped, and
        // the old server is gone before a new one opens the same data folder.
        client.reset();
        http.reset();
        server::ServerConfig config;
        config.data_root = data.path();
        config.url_pw = kTestPw;
        config.admin_token = token;
        config.zip_password = kTestZipPw;
        // Adverts are added without an ios_check field, and the advert test expects this value to
        // appear in the list in its place.
        config.advert_ios_check = "1";
        config.forms.write_max_bytes = kTestPayloadLimit;
        config.uploads.picture_max_bytes = kTestPictureLimit;
        config.worker_threads = 4;
        http = std::make_unique<server::MakersServer>(config);
        // The port comes from the server itself, so the client and the hand-written requests go
        // wherever this run is listening.
        port = http->start();
        client = std::make_unique<testkit::BlockingHttp>(port);
    }

    // A form post with the fields in the order given.
    std::optional<testkit::HttpReply> post(const std::string& path, const Fields& fields) {
        return client->post(path, fields);
    }
    // The same from the tools: the admin token added last (a small form is read whole before the
    // token is looked for).
    std::optional<testkit::HttpReply> post_admin(const std::string& path, Fields fields) {
        // The fields are taken by value, so the token lands in a copy and a caller's table of
        // fields can be reused. It is the test token even after start() was given another one.
        fields.emplace_back("admin_token", kTestToken);
        return post(path, fields);
    }
    // The content type matters as much as the name: on the clip sites it is what selects the
    // folder and the extension of the stored file. By default the right token is sent.
    std::optional<testkit::HttpReply> upload(const std::string& path, const std::string& file_name,
                                             const std::string& type, const std::string& bytes,
                                             const std::string& token = kTestToken) {
        // The token comes before the file, where the server looks for it.
        std::vector<http::Part> parts{http::Part::text("frameCount", "1234")};
        // An empty token leaves the part out altogether, which is how the tests send an upload
        // with no token rather than with a blank one.
        if (!token.empty()) parts.push_back(http::Part::text("admin_token", token));
        parts.push_back(http::Part::file("file", file_name, type, bytes));
        return client->post_multipart(path, parts);
    }

    nlohmann::json list(const std::string& site) {
        // The two kinds of site are read differently: an advert list is a plain GET without a
        // password, a clip list is a POST with pw. The test on the path also covers sites nested
        // below the advert one, such as ztest/.
        auto reply = site.find("peltamor") != std::string::npos
                         ? client->get(site + "get_content_list.php")
                         : post(site + "get_vesk_content_list.php", {{"pw", kTestPw}});
        EXPECT_TRUE(reply);
        EXPECT_EQ(reply->status, 200);
        return nlohmann::json::parse(reply->body);
    }
    // Fetches the list anew on each call, so it shows the state after the latest write. An unknown
    // code gives a null value, whose keys compare unequal to any text and whose size is 0, so a
    // lost clip fails the checks made on it.
    nlohmann::json clip_row(const std::string& code) {
        for (const auto& element : list(kClips))
            if (element["filename"] == code) return element;
        return nullptr;
    }

    // The helper returns void because ASSERT macros need that. A failed ASSERT leaves only this
    // helper, and the calling test goes on to its own checks. The subtitle text mixes Korean,
    // Chinese, a comma, slashes and the ♨ separator to show that they pass through the form
    // unchanged.
    void register_clip(const std::string& code, const std::string& date = "20240601") {
        auto reply =
            post_admin(std::string(kClips) + "register_new_content.php",
                       {{"filename", code},
                        {"level", "2"},
                        {"sentence_count", "7"},
                        {"raw_subtitles", "제목♨드라마/欢乐颂_1/a, b♨https://x♨2:x♨a/b/c♨1:24"},
                        {"upload_date", date},
                        {"pw", kTestPw},
                        {"etc", ""}});
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->status, 200) << reply->body;
        // The success phrase is checked besides the status. The tests of refused writes look for
        // the absence of the same phrase.
        ASSERT_NE(reply->body.find("db add success"), std::string::npos);
    }

    // Asks with HEAD, so no body is transferred. A missing file, a failed request and an empty
    // file all give 0, which is why callers compare with sizes above zero.
    std::size_t file_size(const std::string& path) {
        auto head = client->head(path);
        if (!head || head->status != 200) return 0;
        return std::stoul(head->header("Content-Length"));
    }

    // Members are destroyed in reverse order: first the client, then the server, and the data
    // folder last. Moving this below the server would take the folder away while the server still
    // runs on it.
    testkit::TempFolder data;
    std::unique_ptr<server::MakersServer> http;
    int port = 0;
    std::unique_ptr<testkit::BlockingHttp> client;
};

// The registration sends upload_date but no update_date, transform or show_today. The list must
// still carry all three: update_date as a copy of the upload date, the other two as empty text.
TEST_F(WriteSideTest, RegisteredClipReadsBackWithEveryKeyAsTextAndUpdateDateAsUploadDate) {
    register_clip("clip_new", "20240602");
    auto rows = list(kClips);
    ASSERT_EQ(rows.size(), 1u);
    const auto& row = rows[0];
    const std::map<std::string, std::string> expected{
        {"filename", "clip_new"},
        {"level", "2"},
        {"sentence_count", "7"},
        {"raw_subtitles", "제목♨드라마/欢乐颂_1/a, b♨https://x♨2:x♨a/b/c♨1:24"},
        {"upload_date", "20240602"},
        {"update_date", "20240602"},
        {"transform", ""},
        {"etc", ""},
        {"show_today", ""}};
    // With equal sizes and every expected key found below, the key sets are the same: neither a
    // missing nor an extra key gets through. The pw that was sent with the form is not among them.
    ASSERT_EQ(row.size(), expected.size());
    for (const auto& [key, value] : expected) {
        // Numbers must be text too: level has to come back as "2", not as 2.
        ASSERT_TRUE(row.at(key).is_string()) << key;
        EXPECT_EQ(row[key], value) << key;
    }
    // The other language's site and the second host are not touched.
    EXPECT_TRUE(list("/wuxlor/vesk_chinese_eng/").empty());
    EXPECT_TRUE(list("/second/wuxlor/vesk_chinese_test/").empty());
}

TEST_F(WriteSideTest, UpdateChangesWhatItSendsAndKeepsTransformShowTodayAndUploadDate) {
    // The old upload date differs from the 20240705 sent later, so the row shows which of its two
    // dates the update moved.
    register_clip("clip_u", "20240101");
    // On a clip site this script names its clips with filenames[], while the advert site's script
    // of the same name takes filename. The body "1" is its sign of success.
    ASSERT_EQ(
        post_admin(std::string(kClips) + "update_screen_transform.php",
                   {{"filenames[]", "clip_u"}, {"transform", "0/210/720/405"}, {"pw", kTestPw}})
            ->body,
        "1");
    ASSERT_EQ(
        post_admin(std::string(kClips) + "set_show_todays.php",
                   {{"pw", kTestPw}, {"filenames[]", "clip_u"}, {"show_todays[]", "20240710"}})
            ->body,
        "1");
    // Leaves out transform, show_today and upload_date. Fields that are not sent must keep what
    // the two calls above and the registration stored, not become empty.
    auto reply =
        post_admin(std::string(kClips) + "update_content.php", {{"filename", "clip_u"},
                                                                {"level", "3"},
                                                                {"sentence_count", "9"},
                                                                {"raw_subtitles", "새 제목♨1:30"},
                                                                {"update_date", "20240705"},
                                                                {"pw", kTestPw},
                                                                {"etc", "test"}});
    ASSERT_TRUE(reply);
    EXPECT_NE(reply->body.find("db add success"), std::string::npos);
    auto row = clip_row("clip_u");
    EXPECT_EQ(row["level"], "3");
    EXPECT_EQ(row["sentence_count"], "9");
    EXPECT_EQ(row["raw_subtitles"], "새 제목♨1:30");
    EXPECT_EQ(row["update_date"], "20240705");
    EXPECT_EQ(row["etc"], "test");
    EXPECT_EQ(row["upload_date"], "20240101");
    EXPECT_EQ(row["transform"], "0/210/720/405");
    EXPECT_EQ(row["show_today"], "20240710");

    // Token and pw are right here, so the 404 is about the clip alone: an update does not create a
    // missing row.
    auto unknown = post_admin(std::string(kClips) + "update_content.php",
                              {{"filename", "nobody"}, {"level", "1"}, {"pw", kTestPw}});
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
    EXPECT_EQ(unknown->body.find("db add success"), std::string::npos);
}

TEST_F(WriteSideTest, AFileCodeRegistersOnceAndCheckDbAnswersEachVerdict) {
    // Sent with post(), not post_admin(): the check needs pw but no token.
    auto check = [&](const std::string& code) {
        return post(std::string(kClips) + "check_db.php", {{"filename", code}, {"pw", kTestPw}})
            ->body;
    };
    EXPECT_NE(check("twice").find("no file"), std::string::npos);
    register_clip("twice");
    EXPECT_NE(check("twice").find("good, we have one file."), std::string::npos);
    // The second try carries another level, so that a registration which overwrote the row would
    // show. The 409 must leave level at "2".
    auto again = post_admin(std::string(kClips) + "register_new_content.php",
                            {{"filename", "twice"}, {"level", "9"}, {"pw", kTestPw}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 409);
    EXPECT_EQ(again->body.find("db add success"), std::string::npos) << again->body;
    EXPECT_NE(check("twice").find("good, we have one file."), std::string::npos);
    ASSERT_EQ(list(kClips).size(), 1u);
    EXPECT_EQ(clip_row("twice")["level"], "2");
    // A code that is only the start of a registered one does not count as that file: the whole
    // name has to match.
    EXPECT_NE(check("twic").find("no file"), std::string::npos);

    // A table made before codes were unique may hold one twice: the check says so, and the code
    // still registers no third time.
    http.reset();
    {
        // The database is opened here directly while no server runs, so nothing else holds it when
        // its index is dropped.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((data.path() / "main/vesk_chinese_test/site.sqlite").c_str(), &db),
                  SQLITE_OK);
        // The index has to go first, as it would reject the second row. sqlite3_exec runs both
        // statements in turn and stops at the first error, so the OK covers the insert as well.
        EXPECT_EQ(sqlite3_exec(db,
                               "DROP INDEX clip_contents_one_per_filename; "
                               "INSERT INTO clip_contents (filename) VALUES ('twice');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    // The server must also come up on a table that already holds a code twice, although it can no
    // longer be made unique as it stands.
    start(kTestToken);
    // Only the absence of the other two verdicts is checked, so the wording of this third one is
    // free to change.
    std::string two = check("twice");
    EXPECT_EQ(two.find("good, we have one file."), std::string::npos) << two;
    EXPECT_EQ(two.find("no file"), std::string::npos) << two;
    // With the index gone the table itself would take a third row, so this 409 shows that the
    // refusal does not rest on the index alone. The count below stays at 2.
    EXPECT_EQ(post_admin(std::string(kClips) + "register_new_content.php",
                         {{"filename", "twice"}, {"pw", kTestPw}})
                  ->status,
              409);
    EXPECT_EQ(list(kClips).size(), 2u);
}

TEST_F(WriteSideTest, SetShowTodaysAppliesItsPairsInOrder) {
    register_clip("a");
    register_clip("b");
    register_clip("c");
    // As the scheduler's change of one: the clip holding the date loses it, then the target
    // gets it; a later pair for the same clip wins over an earlier one.
    auto reply =
        post_admin(std::string(kClips) + "set_show_todays.php", {{"filenames[]", "b"},
                                                                 {"show_todays[]", "20240801"},
                                                                 {"filenames[]", "a"},
                                                                 {"show_todays[]", "20240802"},
                                                                 {"filenames[]", "b"},
                                                                 {"show_todays[]", ""},
                                                                 {"filenames[]", "c"},
                                                                 {"show_todays[]", "20240801"},
                                                                 {"pw", kTestPw}});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    // The n-th filename goes with the n-th date. Step by step: b gets 0801, a gets 0802, b is
    // emptied, c gets 0801. Applied in another order, b could end up with its date again.
    EXPECT_EQ(clip_row("a")["show_today"], "20240802");
    EXPECT_EQ(clip_row("b")["show_today"], "");
    EXPECT_EQ(clip_row("c")["show_today"], "20240801");

    auto by_date =
        post(std::string(kClips) + "get_vesk_content_list_by_showToday.php", {{"pw", kTestPw}});
    auto ordered = nlohmann::json::parse(by_date->body);
    // The order follows show_today: c with 20240801 comes before a with 20240802, although a was
    // registered first.
    EXPECT_EQ(ordered[0]["filename"], "c");
    EXPECT_EQ(ordered[1]["filename"], "a");

    // Unpaired arrays change nothing.
    auto unpaired = post_admin(
        std::string(kClips) + "set_show_todays.php",
        {{"pw", kTestPw}, {"filenames[]", "a"}, {"show_todays[]", ""}, {"filenames[]", "b"}});
    // Two names came with one date. The first pair was complete and would have emptied a's date,
    // yet a keeps 20240802: the arrays are compared before anything is applied.
    EXPECT_EQ(unpaired->status, 400);
    EXPECT_EQ(clip_row("a")["show_today"], "20240802");
}

TEST_F(WriteSideTest, TestMarksRawSubtitleMenuAndBackupListAreWritten) {
    register_clip("m");
    const std::string base = kClips;
    // One call and the etc value the clip must show right after it.
    struct Step {
        std::string script;
        Fields fields;
        std::string etc;
    };
    // The steps run in order on the same clip, which starts with an empty etc. The expected values
    // alternate between "test" and empty, so each step has to change something to pass. The first
    // two show that a missing etc field means "test", while one sent empty clears the mark.
    const std::vector<Step> steps{
        {"Make_tesContent.php", {{"filename", "m"}, {"pw", kTestPw}}, "test"},
        {"Make_tesContent.php", {{"filename", "m"}, {"pw", kTestPw}, {"etc", ""}}, ""},
        {"Make_tesContent.php", {{"filename", "m"}, {"pw", kTestPw}, {"etc", "test"}}, "test"},
        {"unmake_testContent.php", {{"filename", "m"}, {"pw", kTestPw}}, ""},
    };
    for (const Step& step : steps) {
        auto reply = post_admin(base + step.script, step.fields);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->body, "1") << step.script;
        EXPECT_EQ(clip_row("m")["etc"], step.etc) << step.script;
    }
    // A clip that does not exist is answered with the body "0", the counterpart of the "1" above.
    EXPECT_EQ(
        post_admin(base + "Make_tesContent.php", {{"filename", "none"}, {"pw", kTestPw}})->body,
        "0");

    // Differs from the registered text in its last part, so reading it back proves that the write
    // took place.
    const std::string raw =
        "제목♨드라마/x_1/a, b♨https://x♨2:x♨a/b/c♨1:24♨CAN_PLAY_WITH_NEW_PLUGIN";
    EXPECT_EQ(post_admin(base + "Update_rawSubtitle.php",
                         {{"filename", "m"}, {"pw", kTestPw}, {"raw_subtitles", raw}})
                  ->body,
              "1");
    EXPECT_EQ(clip_row("m")["raw_subtitles"], raw);

    // Goes to the other language's site and is read back as a plain file. The query ?p=1 on that
    // request must not keep the file from being found.
    const std::string menu = "drama#Drama#3#true@###false";
    const std::string eng = "/wuxlor/vesk_chinese_eng/";
    ASSERT_EQ(post_admin(eng + "update_menu.php", {{"pw", kTestPw}, {"content", menu}})->status,
              200);
    EXPECT_EQ(client->get(eng + "menu_edited.txt?p=1")->body, menu);

    // The list is handed back byte for byte, so its separators ☣ and ☠ and the addresses in it
    // must survive the form unchanged.
    const std::string strs = "id1☣http://h/backup/backup_movie/id1.mp4☠id2☣http://h/b/id2.mp4";
    ASSERT_EQ(post_admin(base + "Movie_Backup/_phps/Make_backup_list.php",
                         {{"strs", strs}, {"pw", kTestPw}})
                  ->status,
              200);
    EXPECT_EQ(client->get(base + "Movie_Backup/_phps/get_backup_list.php")->body, strs);
}

// These calls use post(), so no admin token is sent. A missing pw is refused just like a wrong
// one.
TEST_F(WriteSideTest, ErrorReportsNeedOnlyPwAndCountKnownClips) {
    register_clip("r");
    const std::string script = std::string(kClips) + "update_error_report.php";
    EXPECT_EQ(post(script, {{"filename", "r"}, {"pw", kTestPw}})->status, 200);
    EXPECT_EQ(post(script, {{"filename", "r"}, {"pw", kTestPw}})->status, 200);
    EXPECT_EQ(post(script, {{"filename", "unknown"}, {"pw", kTestPw}})->status, 404);
    EXPECT_EQ(post(script, {{"filename", "r"}, {"pw", "wrong"}})->status, 403);
    EXPECT_EQ(post(script, {{"filename", "r"}})->status, 403);
    // The counts are read from the store through a second SiteSet on the same folder, as the clip
    // list does not carry them.
    server::SiteSet sites(data.path());
    auto reports = sites.by_folder("main/vesk_chinese_test").contents()->error_reports();
    ASSERT_EQ(reports.size(), 1u);
    // Of five calls only the two accepted ones are counted: r stands at 2, and the unknown clip
    // got no row of its own.
    EXPECT_EQ(reports[0], (std::pair<std::string, long long>{"r", 2}));
    // The list the phones read is the same as before.
    EXPECT_EQ(clip_row("r").size(), 9u);
}

TEST_F(WriteSideTest, ClipUploadsLandInTheFolderOfTheirKind) {
    // The type is sent as the part's content type, and served is the path below the site where the
    // file must then be found.
    struct Case {
        std::string type;
        std::string sent_name;
        std::string served;
    };
    // The last extension is dropped and the one of the kind is added. So up_6.wuxcr.html becomes
    // up_6.wuxcr and then up_6.wuxcr.wuxcr, while up_5, which has none, simply gains .jpg.
    const std::vector<Case> cases{
        {"content_thumb_wuxlor", "up_1.jpg", "thumbs/up_1.jpg"},
        {"content_script_wuxlor", "up_1.wuxcr", "contents/up_1.wuxcr"},
        {"content_script_wuxlor_flutter", "up_1.wuxcrf", "contents/for_flutter/up_1.wuxcrf"},
        // Only the base name counts, whatever folders the client named.
        {"content_thumb_wuxlor", "C:\\Users\\maker\\up_2.jpg", "thumbs/up_2.jpg"},
        {"content_thumb_wuxlor", "../../up_3.jpg", "thumbs/up_3.jpg"},
        // A file is stored under the extension of its kind, whatever name it was sent with.
        {"content_thumb_wuxlor", "up_4.php", "thumbs/up_4.jpg"},
        {"content_thumb_wuxlor", "up_5", "thumbs/up_5.jpg"},
        {"content_script_wuxlor", "up_6.wuxcr.html", "contents/up_6.wuxcr.wuxcr"},
        {"content_script_wuxlor_flutter", "up_7.wuxcr", "contents/for_flutter/up_7.wuxcrf"},
    };
    std::size_t size = 100;
    for (const Case& c : cases) {
        // Each case gets a length of its own, from 101 up to 109 bytes, so a file that landed
        // under another case's name shows up by its size. All stay well below the picture cap of
        // 4096.
        std::string bytes(++size, 'x');
        auto reply = upload(std::string(kClips) + "file_uploader.php", c.sent_name, c.type, bytes);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200) << c.sent_name << " " << reply->body;
        EXPECT_EQ(file_size(kClips + c.served), size) << c.served;
        EXPECT_EQ(client->get(kClips + c.served)->body, bytes);
    }
    // Two steps up from a folder inside the site would be main/, and from the site's own folder
    // the data root. The file must be in neither place.
    EXPECT_FALSE(fs::exists(data.path() / "main/up_3.jpg"));
    EXPECT_FALSE(fs::exists(data.path() / "up_3.jpg"));
    for (const char* name : {"thumbs/up_4.php", "contents/up_6.wuxcr.html"})
        EXPECT_EQ(client->get(kClips + std::string(name))->status, 404) << name;

    // A new upload of the same name replaces the file whole.
    upload(std::string(kClips) + "file_uploader.php", "up_1.jpg", "content_thumb_wuxlor", "new");
    // Three bytes in place of 101: an overwrite that did not cut the old file short would leave a
    // tail behind the new text.
    EXPECT_EQ(client->get(std::string(kClips) + "thumbs/up_1.jpg")->body, "new");

    // The tools' own client (libcurl) sends the form its way; it lands the same.
    http::Client tools;
    // The bytes contain a line break followed by two dashes, which is how a multipart boundary
    // line begins. The server may end the file only at the real boundary, or the part after "eng"
    // would be lost.
    auto sent = tools.post_multipart(
        "http://127.0.0.1:" + std::to_string(port) + "/wuxlor/vesk_chinese_eng/file_uploader.php",
        {http::Part::text("admin_token", kTestToken),
         http::Part::file("file", "e 1.jpg", "content_thumb_wuxlor", "eng\r\n--x")});
    // This client moves forward only when polled. The loop allows 5000 rounds with a pause of 1
    // ms, so at least about five seconds, and ends as soon as the reply is there.
    for (int i = 0; i < 5000 && !sent.is_done(); ++i) {
        tools.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(sent.is_done());
    EXPECT_FALSE(sent.is_error()) << sent.status() << " " << sent.body();
    // The space in the name is kept in storage and has to be written as %20 in the address.
    EXPECT_EQ(client->get("/wuxlor/vesk_chinese_eng/thumbs/e%201.jpg")->body, "eng\r\n--x");
}

TEST_F(WriteSideTest, AdvertAddReadsBackWithTheListsDefaultsAndUpdateKeepsThem) {
    // Adverts are added with the token alone; no pw is sent. The form also leaves out transform,
    // etc, ios_check, score and update_date.
    auto reply =
        post_admin(std::string(kAdverts) + "add_content.php", {{"bytes", "123456"},
                                                               {"filename", "ad_new"},
                                                               {"name", "[새 광고]"},
                                                               {"subname", "부제"},
                                                               {"level", "2"},
                                                               {"sentence_count", "5"},
                                                               {"upload_date", "20240901"},
                                                               {"download_site", "http://d"}});
    ASSERT_TRUE(reply);
    ASSERT_NE(reply->body.find("db add success"), std::string::npos) << reply->body;
    auto rows = list(kAdverts);
    ASSERT_EQ(rows.size(), 1u);
    // Of the keys that were not sent, transform and etc come back empty, score as "0", ios_check
    // from the configuration, and update_date as a copy of the upload date.
    const std::map<std::string, std::string> expected{{"filename", "ad_new"},
                                                      {"name", "[새 광고]"},
                                                      {"subname", "부제"},
                                                      {"sentence_count", "5"},
                                                      {"download_site", "http://d"},
                                                      {"bytes", "123456"},
                                                      {"transform", ""},
                                                      {"etc", ""},
                                                      {"ios_check", "1"},
                                                      {"level", "2"},
                                                      {"upload_date", "20240901"},
                                                      {"update_date", "20240901"},
                                                      {"score", "0"}};
    ASSERT_EQ(rows[0].size(), expected.size());
    for (const auto& [key, value] : expected) {
        ASSERT_TRUE(rows[0].at(key).is_string()) << key;
        EXPECT_EQ(rows[0][key], value) << key;
    }

    // Unlike the advert add, this script wants pw as well. The value has a negative and two
    // fractional numbers and must be kept as the text it is.
    ASSERT_EQ(post_admin(std::string(kAdverts) + "update_screen_transform.php",
                         {{"filename", "ad_new"}, {"transform", "10/-20/1.5/0.8"}, {"pw", kTestPw}})
                  ->body,
              "1");
    // Sends neither transform, score, ios_check nor upload_date, so the last checks on the row
    // show that these four are left alone.
    auto update =
        post_admin(std::string(kAdverts) + "update_content.php", {{"filename", "ad_new"},
                                                                  {"name", "[고친 광고]"},
                                                                  {"subname", "부제2"},
                                                                  {"level", "3"},
                                                                  {"sentence_count", "6"},
                                                                  {"update_date", "20240905"},
                                                                  {"bytes", "654321"},
                                                                  {"download_site", "http://d2"}});
    EXPECT_NE(update->body.find("db add success"), std::string::npos);
    auto row = list(kAdverts)[0];
    EXPECT_EQ(row["name"], "[고친 광고]");
    EXPECT_EQ(row["bytes"], "654321");
    EXPECT_EQ(row["update_date"], "20240905");
    EXPECT_EQ(row["upload_date"], "20240901");
    EXPECT_EQ(row["transform"], "10/-20/1.5/0.8");
    EXPECT_EQ(row["score"], "0");
    EXPECT_EQ(row["ios_check"], "1");
    // The test twin is a site of its own.
    EXPECT_TRUE(list(std::string(kAdverts) + "ztest/").empty());
}

// A password zip of `entries` (name, bytes) written with libzip as it is, unsafe names included.
std::string raw_zip(const fs::path& scratch, const Fields& entries, const std::string& password) {
    fs::path path = scratch / "raw.zip";
    // The same path is used for each archive, so the one before it is removed and none of its
    // entries can carry over.
    fs::remove(path);
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    for (const auto& [name, bytes] : entries) {
        // The last argument 0 means that libzip does not take over the buffer. It reads the bytes
        // only when the archive is closed, so the entries must stay alive until then, as the
        // caller's list does.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        // The index of the new entry is what the encryption call needs to find it.
        zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), ZIP_EM_TRAD_PKWARE,
                                password.c_str());
    }
    // libzip writes the archive to disk at this point, so the file can only be read afterwards.
    zip_close(archive);
    // Returned as bytes in memory, which lets a caller build several archives in a row from the
    // same scratch path.
    return read_all(path);
}

TEST_F(WriteSideTest, ThumbnailArchiveIsServedWholeAndAsSingleThumbnails) {
    testkit::TempFolder scratch;
    const std::string uploader = std::string(kAdverts) + "uploader.php";
    // The name thumbs.zip makes the server unpack the archive. Another zip sent with the same
    // type, such as ad_x.zip in a later test, is stored unopened.
    auto reply =
        upload(uploader, "thumbs.zip", "content_script",
               raw_zip(scratch.path(), {{"ad_a.jpg", "AAAA"}, {"ad_b.jpg", "BB"}}, kTestZipPw));
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->status, 200) << reply->body;
    EXPECT_EQ(client->get(std::string(kAdverts) + "contents/thumbs/ad_a.jpg")->body, "AAAA");
    EXPECT_EQ(file_size(std::string(kAdverts) + "contents/thumbs/ad_b.jpg"), 2u);
    EXPECT_GT(file_size(std::string(kAdverts) + "contents/thumbs.zip"), 0u);

    // A new archive replaces the whole set.
    ASSERT_EQ(upload(uploader, "thumbs.zip", "content_script",
                     raw_zip(scratch.path(), {{"ad_c.jpg", "CCC"}}, kTestZipPw))
                  ->status,
              200);
    EXPECT_EQ(file_size(std::string(kAdverts) + "contents/thumbs/ad_c.jpg"), 3u);
    // The old picture is gone, so the new set takes the place of the old one and is not merged
    // into it.
    EXPECT_EQ(client->get(std::string(kAdverts) + "contents/thumbs/ad_a.jpg")->status, 404);

    // Archives that cannot be unpacked whole leave the last good set and archive in place.
    const std::string kept_archive =
        read_all(data.path() / "main/peltamor_vidad/public/contents/thumbs.zip");
    // The three entries with odd paths are encrypted with the right password, so the path is the
    // reason for their refusal. All five are built before the first is sent, which works because
    // raw_zip() returns bytes and not a path.
    const std::vector<std::pair<std::string, std::string>> bad{
        {"wrong password", raw_zip(scratch.path(), {{"ad_d.jpg", "D"}}, "other")},
        {"climbing entry", raw_zip(scratch.path(), {{"../ad_e.jpg", "E"}}, kTestZipPw)},
        {"absolute entry", raw_zip(scratch.path(), {{"/tmp/ad_f.jpg", "F"}}, kTestZipPw)},
        {"drive entry", raw_zip(scratch.path(), {{"C:ad_g.jpg", "G"}}, kTestZipPw)},
        {"not a zip", "PK not really"},
    };
    // The kept set is checked after every single refusal, so a failure names the archive that
    // caused it.
    for (const auto& [what, bytes] : bad) {
        auto refused = upload(uploader, "thumbs.zip", "content_script", bytes);
        ASSERT_TRUE(refused) << what;
        EXPECT_EQ(refused->status, 400) << what;
        EXPECT_EQ(file_size(std::string(kAdverts) + "contents/thumbs/ad_c.jpg"), 3u) << what;
        EXPECT_EQ(read_all(data.path() / "main/peltamor_vidad/public/contents/thumbs.zip"),
                  kept_archive)
            << what;
    }
    // From contents/thumbs/ the entry ../ad_e.jpg would have landed here, one folder up. The next
    // line looks at the exact place the absolute entry names.
    EXPECT_FALSE(fs::exists(data.path() / "main/peltamor_vidad/public/contents/ad_e.jpg"));
    EXPECT_FALSE(fs::exists("/tmp/ad_f.jpg"));
}

TEST_F(WriteSideTest, ThumbnailArchiveAndFolderAreReplacedTogetherOrNotAtAll) {
    testkit::TempFolder scratch;
    const std::string uploader = std::string(kAdverts) + "uploader.php";
    // The folder behind the site's served contents/ path. The test works on it directly to bring
    // about a failure that no request could cause.
    const fs::path contents = data.path() / "main/peltamor_vidad/public/contents";
    ASSERT_EQ(upload(uploader, "thumbs.zip", "content_script",
                     raw_zip(scratch.path(), {{"ad_a.jpg", "AAAA"}}, kTestZipPw))
                  ->status,
              200);
    // The archive cannot be put in place (a folder that is not empty holds its name), after the
    // new pictures were already swapped in: they are swapped out again.
    const std::string kept_archive = read_all(contents / "thumbs.zip");
    // The file gives way to a folder of the same name with something in it, and a file cannot be
    // renamed over such a folder. The old archive's bytes are kept inside, so that the check below
    // can tell whether anything touched them.
    fs::remove(contents / "thumbs.zip");
    write_all(contents / "thumbs.zip" / "blocker", kept_archive);
    auto failed = upload(uploader, "thumbs.zip", "content_script",
                         raw_zip(scratch.path(), {{"ad_z.jpg", "ZZ"}}, kTestZipPw));
    ASSERT_TRUE(failed);
    // The archive itself was good and the failure lies on the server's side, so the answer is 500
    // and not the 400 of a bad archive.
    EXPECT_EQ(failed->status, 500);
    EXPECT_EQ(client->get(std::string(kAdverts) + "contents/thumbs/ad_a.jpg")->body, "AAAA");
    EXPECT_EQ(client->get(std::string(kAdverts) + "contents/thumbs/ad_z.jpg")->status, 404);
    EXPECT_EQ(read_all(contents / "thumbs.zip" / "blocker"), kept_archive);
    // Nothing of the failed upload is left in the scratch folder.
    EXPECT_TRUE(fs::is_empty(data.path() / "main/peltamor_vidad/incoming"));

    // With the obstacle gone, the same picture set goes through, so the failed try left nothing
    // behind that stands in the way of the next.
    fs::remove_all(contents / "thumbs.zip");
    const std::string next = raw_zip(scratch.path(), {{"ad_z.jpg", "ZZ"}}, kTestZipPw);
    ASSERT_EQ(upload(uploader, "thumbs.zip", "content_script", next)->status, 200);
    EXPECT_EQ(client->get(std::string(kAdverts) + "contents/thumbs/ad_z.jpg")->body, "ZZ");
    EXPECT_EQ(client->get(std::string(kAdverts) + "contents/thumbs/ad_a.jpg")->status, 404);
    // The archive must be stored exactly as sent, since it is served whole besides the single
    // pictures.
    EXPECT_EQ(read_all(contents / "thumbs.zip"), next);
}

TEST_F(WriteSideTest, AdvertPackagesAreServedAndPlainStudyFilesAreNot) {
    const std::string uploader = std::string(kAdverts) + "uploader.php";
    // These bytes are no zip at all, and yet they are accepted: a package is stored and served as
    // it came, without being opened.
    ASSERT_EQ(upload(uploader, "ad_x.zip", "content_script", "zipbytes")->status, 200);
    EXPECT_EQ(client->get(std::string(kAdverts) + "contents/ad_x.zip")->body, "zipbytes");
    // A plain .wux file is accepted with 200 as well, but goes to the private folder instead of
    // the public one.
    ASSERT_EQ(upload(uploader, "ad_x.wux", "content_script", "{\"title\":\"plain\"}")->status, 200);
    EXPECT_EQ(read_all(data.path() / "main/peltamor_vidad/private/contents/ad_x.wux"),
              "{\"title\":\"plain\"}");
    // Tried as a package would be reached, from the site's top, and with the private folder named
    // outright. None of the three may serve the file.
    for (const char* path : {"contents/ad_x.wux", "ad_x.wux", "private/contents/ad_x.wux"})
        EXPECT_EQ(client->get(std::string(kAdverts) + path)->status, 404) << path;
    // The content type is the same as in the accepted uploads, so here it is the extension that
    // decides.
    EXPECT_EQ(upload(uploader, "ad_x.exe", "content_script", "x")->status, 415);
}

TEST_F(WriteSideTest, RefusedWritesStoreAndChangeNothing) {
    // Gives the refused writes something they could damage: a clip row, and on the next line a
    // menu file that the comparison of files will cover.
    register_clip("kept");
    post_admin(std::string(kClips) + "update_menu.php", {{"pw", kTestPw}, {"content", "menu"}});
    // One byte more than the limit in each case, 65537 and 4097, so the caps are tested right at
    // their edge.
    const std::string big(kTestPayloadLimit + 1, 'a');
    const std::string picture_too_big(kTestPictureLimit + 1, 'p');

    // One refused request and the status it must get. The members with defaults stand last, so a
    // form case can stop after the status and an upload case names only what differs from a plain
    // picture with the right token.
    struct Case {
        std::string what;
        std::string path;
        Fields fields;  // empty: the upload below
        int status;
        std::string upload_name = "";
        std::string upload_type = "content_thumb_wuxlor";
        std::string upload_bytes = "x";
        std::string token = kTestToken;
    };
    const std::string c = kClips;
    const std::string a = kAdverts;
    // Complete except for the token, so the 403 of the cases built on it can only be about the
    // token.
    const Fields register_form{{"filename", "refused"}, {"level", "1"}, {"pw", kTestPw}};
    // Takes the fields as a copy, so the shared form stays without a token for the next case.
    auto with = [](Fields fields, http::FormField more) {
        fields.push_back(std::move(more));
        return fields;
    };
    // Missing or wrong credentials give 403, bad names and forms 400, unknown kinds 415 and sizes
    // over a cap 413. Credentials come before the lookup: "kept" is no advert, yet its advert
    // update gets 403 and not 404. The token's first five letters, "write", must not pass for the
    // whole.
    const std::vector<Case> cases{
        {"register without token", c + "register_new_content.php", register_form, 403},
        {"register with a wrong token", c + "register_new_content.php",
         with(register_form, {"admin_token", "guess"}), 403},
        {"register with the token's start", c + "register_new_content.php",
         with(register_form, {"admin_token", std::string(kTestToken).substr(0, 5)}), 403},
        {"register with a wrong pw",
         c + "register_new_content.php",
         {{"filename", "refused"}, {"pw", "wrong"}, {"admin_token", kTestToken}},
         403},
        {"register without pw",
         c + "register_new_content.php",
         {{"filename", "refused"}, {"admin_token", kTestToken}},
         403},
        {"update without token",
         c + "update_content.php",
         {{"filename", "kept"}, {"level", "3"}, {"pw", kTestPw}},
         403},
        {"dates without token",
         c + "set_show_todays.php",
         {{"pw", kTestPw}, {"filenames[]", "kept"}, {"show_todays[]", "20240101"}},
         403},
        {"transform without token",
         c + "update_screen_transform.php",
         {{"filenames[]", "kept"}, {"transform", "1/2/3/4"}, {"pw", kTestPw}},
         403},
        {"test mark without token",
         c + "Make_tesContent.php",
         {{"filename", "kept"}, {"pw", kTestPw}},
         403},
        {"raw subtitle without token",
         c + "Update_rawSubtitle.php",
         {{"filename", "kept"}, {"pw", kTestPw}, {"raw_subtitles", "x"}},
         403},
        {"menu without token", c + "update_menu.php", {{"pw", kTestPw}, {"content", "x"}}, 403},
        {"backup list without token",
         c + "Movie_Backup/_phps/Make_backup_list.php",
         {{"strs", "x"}, {"pw", kTestPw}},
         403},
        {"advert add without token", a + "add_content.php", {{"filename", "refused"}}, 403},
        {"advert update without token", a + "update_content.php", {{"filename", "kept"}}, 403},
        {"advert transform with a wrong pw",
         a + "update_screen_transform.php",
         {{"filename", "x"}, {"transform", "1"}, {"pw", "no"}, {"admin_token", kTestToken}},
         403},
        {"register of a malformed form", c + "register_new_content.php", {}, 400},
        {"upload without token",
         c + "file_uploader.php",
         {},
         403,
         "t.jpg",
         "content_thumb_wuxlor",
         "x",
         ""},
        {"upload with a wrong token",
         c + "file_uploader.php",
         {},
         403,
         "t.jpg",
         "content_thumb_wuxlor",
         "x",
         "wrong"},
        {"upload named ..", c + "file_uploader.php", {}, 400, ".."},
        {"upload named dir/..", c + "file_uploader.php", {}, 400, "thumbs/.."},
        {"upload named ../", c + "file_uploader.php", {}, 400, "../"},
        {"upload named .", c + "file_uploader.php", {}, 400, "."},
        {"upload without a name", c + "file_uploader.php", {}, 400, ""},
        {"upload of a name too long to store",
         c + "file_uploader.php",
         {},
         400,
         std::string(300, 'n') + ".jpg"},
        {"upload of an unknown kind", c + "file_uploader.php", {}, 415, "t.php", "text/x-php"},
        {"picture over its cap",
         c + "file_uploader.php",
         {},
         413,
         "big.jpg",
         "content_thumb_wuxlor",
         picture_too_big},
        {"advert upload without token",
         a + "uploader.php",
         {},
         403,
         "ad.zip",
         "content_script",
         "x",
         ""},
        {"advert upload named ..", a + "uploader.php", {}, 400, "..", "content_script"},
        {"body over the payload cap",
         c + "update_menu.php",
         {{"pw", kTestPw}, {"content", big}, {"admin_token", kTestToken}},
         413},
        {"upload over the payload cap",
         c + "file_uploader.php",
         {},
         413,
         "huge.jpg",
         "content_thumb_wuxlor",
         big},
    };
    // Taken after the set-up writes and before the first refused one. The files and the two lists
    // complement each other, as files_of() leaves the databases out.
    const auto files_before = files_of(data.path());
    const auto clips_before = list(kClips).dump();
    const auto adverts_before = list(kAdverts).dump();

    for (const Case& t : cases) {
        auto send = [&]() {
            // This case is picked by its label, so the text here and in the table must stay the
            // same. It also has no fields, so it has to be caught before the test below would send
            // it as an upload.
            if (t.what == "register of a malformed form") {
                // %zz is not a valid percent escape. The token is right and pw is missing, yet the
                // answer must be 400 and not 403: the form is decoded before the password is
                // looked at.
                const std::string body = "filename=a%zz&admin_token=" + std::string(kTestToken);
                // Written by hand because the normal client would encode the fields correctly. The
                // length is worked out from the body, and the server is asked to close the
                // connection after its reply.
                auto raw = server_test::raw_exchange(
                    port, "POST " + t.path +
                              " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
                              "Content-Type: application/x-www-form-urlencoded\r\n"
                              "Content-Length: " +
                              std::to_string(body.size()) + "\r\n\r\n" + body);
                // Wrapped as an optional so that all three returns have the same type, which a
                // lambda with a deduced return type requires. The headers stay empty as nobody
                // reads them here.
                return std::optional<testkit::HttpReply>(
                    testkit::HttpReply{raw.status, raw.body, {}});
            }
            if (t.fields.empty())
                return upload(t.path, t.upload_name, t.upload_type, t.upload_bytes, t.token);
            return post(t.path, t.fields);
        };
        auto reply = send();
        ASSERT_TRUE(reply) << t.what;
        EXPECT_EQ(reply->status, t.status) << t.what;
        EXPECT_EQ(reply->body.find("db add success"), std::string::npos) << t.what;
    }
    // A file code also serves as a file name, so separators of both kinds, the dot names and the
    // empty text are refused. Token and pw are right in these calls, which leaves the code as the
    // cause of the 400.
    for (const char* code : {"../x", "a/b", "..", ".", "", "a\\b"}) {
        auto reply = post_admin(c + "register_new_content.php",
                                {{"filename", code}, {"level", "1"}, {"pw", kTestPw}});
        EXPECT_EQ(reply->status, 400) << code;
        EXPECT_EQ(reply->body.find("db add success"), std::string::npos) << code;
        auto advert = post_admin(a + "add_content.php", {{"filename", code}});
        EXPECT_EQ(advert->status, 400) << code;
    }
    // Compared once after both loops, so the result covers all refusals together. A difference
    // shows that some write got through, but not which one.
    EXPECT_EQ(files_of(data.path()), files_before);
    EXPECT_EQ(list(kClips).dump(), clips_before);
    EXPECT_EQ(list(kAdverts).dump(), adverts_before);
}

// None of these texts contains a slash or a backslash or consists of dots alone, so they are valid
// codes and must be taken as plain text everywhere.
TEST_F(WriteSideTest, SqlMetacharactersAreStoredLiterally) {
    // The %27 and %00 are meant literally. The client escapes the percent sign and the server
    // decodes once, giving the same characters back; decoding twice would turn them into a quote
    // and a zero byte.
    const std::vector<std::string> texts{"x'; DROP TABLE clip_contents; --", "\" OR 1=1 --",
                                         "a');DELETE FROM clip_contents;--",
                                         "%27 '' \" ; -- * %00 UNION SELECT", "줄\n바꿈\t탭"};
    for (const std::string& text : texts) {
        auto reply = post_admin(std::string(kClips) + "register_new_content.php",
                                {{"filename", text},
                                 {"level", text},
                                 {"raw_subtitles", text},
                                 {"upload_date", "20240101"},
                                 {"pw", kTestPw}});
        ASSERT_TRUE(reply);
        EXPECT_NE(reply->body.find("db add success"), std::string::npos) << text;
        // The whole body is compared. From the second text on there are several rows, so a
        // condition such as OR 1=1 taken as SQL would match more than one of them and change the
        // verdict.
        ASSERT_EQ(
            post(std::string(kClips) + "check_db.php", {{"filename", text}, {"pw", kTestPw}})->body,
            "good, we have one file.")
            << text;
        // Marks the row by the same text, so a write has to find it by its literal name too, not
        // just the lookup.
        EXPECT_EQ(post_admin(std::string(kClips) + "Make_tesContent.php",
                             {{"filename", text}, {"pw", kTestPw}})
                      ->body,
                  "1")
            << text;
    }
    auto rows = list(kClips);
    // Checked after all five have gone through, so a table dropped or emptied by one of the later
    // texts would show here.
    ASSERT_EQ(rows.size(), texts.size());
    // The list comes back in the order of registration, so row i belongs to text i.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(rows[i]["filename"], texts[i]);
        EXPECT_EQ(rows[i]["level"], texts[i]);
        EXPECT_EQ(rows[i]["raw_subtitles"], texts[i]);
        EXPECT_EQ(rows[i]["etc"], "test");
    }
}

TEST_F(WriteSideTest, WithoutAConfiguredTokenEveryWriteIsRefused) {
    // Restarts the server on the same folder, this time with no admin token configured.
    start("");
    // The empty token equals the configured one, and must still be refused: no token in the
    // configuration means no admin writes, not writes open to all.
    for (const std::string& token : {std::string(), std::string("anything")}) {
        auto reply = post(std::string(kClips) + "register_new_content.php",
                          {{"filename", "x"}, {"pw", kTestPw}, {"admin_token", token}});
        EXPECT_EQ(reply->status, 403);
        // For the empty token the form above sends a blank field, while upload() leaves the part
        // out, so both the blank and the missing token are covered.
        EXPECT_EQ(upload(std::string(kClips) + "file_uploader.php", "t.jpg", "content_thumb_wuxlor",
                         "x", token.empty() ? "" : token)
                      ->status,
                  403);
    }
    // Reading the list also shows that pw still works by itself on this server.
    EXPECT_TRUE(list(kClips).empty());
    // Reads go on.
    EXPECT_EQ(
        post(std::string(kClips) + "check_db.php", {{"filename", "x"}, {"pw", kTestPw}})->body,
        "no file");
}

}  // namespace
