// The read side of the makers' server over real HTTP on 127.0.0.1: content lists, files with GET
// and HEAD, the "pw" check, and refusal of paths and requests it must not serve.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ServerTestSupport.h"
#include "server/MakersServer.h"
#include "server/Sites.h"
#include "tests/support/BlockingHttp.h"
#include "tests/support/TempFolder.h"

namespace {

using server_test::raw_exchange;
using testkit::write_all;

// Starts a real server on a small data root and checks its replies to reads. SetUp fills the root
// through a SiteSet, starts the server on it and connects a client to the port that start()
// returns. Tests then compare replies with the rows and byte counts planted there. Ordinary
// requests go through the shared client, while raw_exchange sends hand-written request text where
// the exact bytes matter. Each test gets its own root and server, so a test may add links or a
// second server without touching the others.
constexpr const char* kTestPw = "test-pw-1234";
// Becomes the limit on small forms in SetUp. OversizedRequestsAreRefused builds its bodies from
// it, so raising it means checking that the chunked body there, 6144 bytes, is still larger.
constexpr std::size_t kTestPayloadLimit = 4096;

class ReadSideTest : public ::testing::Test {
  protected:
    void SetUp() override {
        {
            // Lives only inside this block, so the setup's own SiteSet is gone before the server
            // is built on the same folder.
            server::SiteSet sites(data.path());
            auto& clips = *sites.by_folder("main/vesk_chinese_test").contents();
            // The rows go in as b, a, c, which is neither name order nor date order, so a list
            // that comes back as b, a, c can only be in insertion order. Fields left out here,
            // such as sentence_count, must still appear as text in the reply.
            clips.insert({{"filename", "clip_b"},
                          {"level", "2"},
                          {"raw_subtitles", "헤드♨x"},
                          {"upload_date", "20240102"},
                          {"show_today", "20240305"}});
            clips.insert({{"filename", "clip_a"}, {"level", "1"}, {"show_today", ""}});
            // The leading blank in the date is deliberate: the by-date list has to cope with it
            // and still put this clip, 20240301, ahead of clip_b, 20240305.
            clips.insert({{"filename", "clip_c"}, {"level", "3"}, {"show_today", " 20240301"}});
            sites.by_folder("main/peltamor_vidad")
                .contents()
                ->insert({{"filename", "ad1"}, {"name", "광고"}, {"score", "7"}});
            auto clip_public = sites.by_folder("main/vesk_chinese_test").public_dir();
            // The sizes of these files are repeated as numbers in the GET and HEAD test: 1234 and
            // 5000 bytes of filler, 11 for "cipher-text" and 9 for the update text. Change both
            // places together.
            write_all(clip_public / "thumbs" / "clip_a.jpg", std::string(1234, 'j'));
            write_all(clip_public / "contents" / "clip_a.wuxcr", "cipher-text");
            write_all(clip_public / "update.txt", "x@1/a@2/b");
            // Goes into the private folder, so it is reached through get_backup_list.php and not
            // as a plain file.
            write_all(sites.by_folder("main/vesk_chinese_test").private_dir() / "backup_list.txt",
                      "id1☣http://h/backup/backup_movie/id1.mp4");
            write_all(sites.by_folder("backup").public_dir() / "backup_movie" / "id1.mp4",
                      std::string(5000, 'v'));
            // Sits in the site's folder, beside the public tree and not in it. It is the target
            // that the path and link tests try to reach, and its content is the word they search
            // replies for.
            write_all(sites.by_folder("main/vesk_chinese_test").folder() / "secret.txt", "secret");
        }
        server::ServerConfig config;
        config.data_root = data.path();
        config.url_pw = kTestPw;
        config.forms.small_max_bytes = kTestPayloadLimit;
        // Low enough that the 40 extra headers sent by OversizedRequestsAreRefused pass it, while
        // the ordinary requests of the other tests stay below it.
        config.header_max_count = 20;
        config.worker_threads = 4;
        http = std::make_unique<server::MakersServer>(config);
        port = http->start();
        client = std::make_unique<testkit::BlockingHttp>(port);
    }

    // Sends the password as a form field in the body. PwIsCheckedWhereverItIsSent covers the other
    // place, the query.
    std::optional<testkit::HttpReply> post_pw(const std::string& path, const std::string& pw) {
        return client->post(path, {{"pw", pw}});
    }

    // Members are destroyed in reverse order: first the client, then the server, then the folder.
    // Keep data first, or the folder would be removed while the server still runs on it.
    testkit::TempFolder data;
    std::unique_ptr<server::MakersServer> http;
    int port = 0;
    std::unique_ptr<testkit::BlockingHttp> client;
};

// Keeps the order of the list, which is what the order checks compare. at() throws if an element
// lacks the key, so a missing name fails the test instead of giving an empty string.
std::vector<std::string> file_names(const nlohmann::json& list) {
    std::vector<std::string> names;
    for (const auto& element : list)
        names.push_back(element.at("filename").get<std::string>());
    return names;
}

TEST_F(ReadSideTest, ClipListsAnswerEveryKeyAsTextInBothOrders) {
    auto reply =
        post_pw("/wuxlor/vesk_chinese_test/get_vesk_content_list.php?p=12345671234567", kTestPw);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->status, 200);
    auto list = nlohmann::json::parse(reply->body);
    ASSERT_TRUE(list.is_array());
    // Insertion order, not sorted by name or level.
    EXPECT_EQ(file_names(list), (std::vector<std::string>{"clip_b", "clip_a", "clip_c"}));
    const std::vector<std::string> keys{"filename",      "level",       "sentence_count",
                                        "raw_subtitles", "upload_date", "update_date",
                                        "transform",     "etc",         "show_today"};
    for (const auto& element : list) {
        // Together with the loop below, the equal count proves the keys are exactly these nine:
        // none is missing and no extra column is served.
        ASSERT_EQ(element.size(), keys.size());
        for (const auto& key : keys)
            EXPECT_TRUE(element.at(key).is_string()) << key;
    }
    EXPECT_EQ(list[0]["raw_subtitles"], "헤드♨x");

    auto by_date =
        post_pw("/wuxlor/vesk_chinese_test/get_vesk_content_list_by_showToday.php", kTestPw);
    ASSERT_TRUE(by_date);
    ASSERT_EQ(by_date->status, 200);
    // Earliest date first, and the clip without a date last. Plain ascending text order would put
    // the empty date of clip_a first, so empty dates need their own treatment.
    EXPECT_EQ(file_names(nlohmann::json::parse(by_date->body)),
              (std::vector<std::string>{"clip_c", "clip_b", "clip_a"}));
}

TEST_F(ReadSideTest, PwIsCheckedWhereverItIsSent) {
    const std::string list = "/wuxlor/vesk_chinese_test/get_vesk_content_list.php";
    // Wrong, empty and absent passwords all get the same 403.
    EXPECT_EQ(post_pw(list, "wrong")->status, 403);
    EXPECT_EQ(post_pw(list, "")->status, 403);
    EXPECT_EQ(client->post(list, {})->status, 403);
    // A wrong password in the query is refused even though the body carries the right one, so one
    // good copy does not outweigh a bad one.
    EXPECT_EQ(client->post(list + "?pw=wrong", {{"pw", kTestPw}})->status, 403);
    EXPECT_EQ(client->post(list + "?pw=" + kTestPw, {})->status, 200);
    // A plain file needs no password, but one that is sent is still checked: the same file answers
    // 403 with a wrong password and 200 with none.
    EXPECT_EQ(client->get("/wuxlor/vesk_chinese_test/update.txt?pw=wrong")->status, 403);
    EXPECT_EQ(client->get("/wuxlor/vesk_chinese_test/update.txt")->status, 200);
}

TEST_F(ReadSideTest, FilesAnswerGetAndHeadWithTheirSizeAndIgnoreTheAntiCacheQuery) {
    struct Case {
        std::string path;
        std::size_t size;
    };
    const std::vector<Case> cases{
        {"/wuxlor/vesk_chinese_test/thumbs/clip_a.jpg", 1234},
        {"/wuxlor/vesk_chinese_test/contents/clip_a.wuxcr", 11},
        {"/wuxlor/vesk_chinese_test/update.txt", 9},
        {"/backup/backup_movie/id1.mp4", 5000},
    };
    for (const Case& c : cases) {
        // The query must play no part in finding the file. HEAD and GET carry different numbers
        // after p= and have to reach the same file.
        auto head = client->head(c.path + "?p=98765439876543");
        ASSERT_TRUE(head) << c.path;
        EXPECT_EQ(head->status, 200) << c.path;
        // HEAD must announce the length that GET would send, while its own body stays empty. For
        // clip_a.jpg that is "1234" here and 1234 bytes in the GET below.
        EXPECT_EQ(head->header("Content-Length"), std::to_string(c.size)) << c.path;
        EXPECT_TRUE(head->body.empty());
        auto get = client->get(c.path + "?p=1");
        ASSERT_TRUE(get) << c.path;
        EXPECT_EQ(get->status, 200);
        EXPECT_EQ(get->body.size(), c.size) << c.path;
    }
    EXPECT_EQ(client->get("/wuxlor/vesk_chinese_test/thumbs/clip_a.jpg")->header("Content-Type"),
              "image/jpeg");
}

TEST_F(ReadSideTest, MissingFilesAre404WithAnEmptyBody) {
    // Covers a missing file in a known folder, in another site and in the backup tree, then an
    // unknown site, and last a folder that does exist: thumbs is there, but a folder is answered
    // like a missing file.
    for (const char* path :
         {"/wuxlor/vesk_chinese_test/thumbs/nothing.jpg",
          "/wuxlor/vesk_chinese_eng/menu_edited.txt", "/backup/backup_movie/x.mp4",
          "/wuxlor/unknown_site/file.txt", "/wuxlor/vesk_chinese_test/thumbs"}) {
        // Read raw so that the header line can be checked as it was sent. "Connection: close" asks
        // the server to end the connection after this one reply, since HTTP/1.1 would otherwise
        // keep it open.
        auto reply = raw_exchange(
            port, std::string("GET ") + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        EXPECT_EQ(reply.status, 404) << path;
        EXPECT_NE(reply.head.find("Content-Length: 0"), std::string::npos) << path;
        EXPECT_TRUE(reply.body.empty()) << path;
        auto head = client->head(path);
        EXPECT_EQ(head->status, 404) << path;
        EXPECT_EQ(head->header("Content-Length"), "0") << path;
    }
}

TEST_F(ReadSideTest, PathsThatWouldLeaveThePublicTreeAreRefused) {
    // The forms include plain and percent-encoded dots and slashes, single backslashes (doubled
    // here only for C++), empty path parts and an encoded zero byte. "./update.txt" names a file
    // that is served, yet it is refused too: a path is turned down for its form, not for where it
    // would end up.
    const std::vector<std::string> targets{
        "/wuxlor/vesk_chinese_test/../secret.txt",
        "/wuxlor/vesk_chinese_test/thumbs/../../secret.txt",
        "/wuxlor/vesk_chinese_test/%2e%2e/secret.txt",
        "/wuxlor/vesk_chinese_test/%2E%2E/site.sqlite",
        "/wuxlor/vesk_chinese_test/thumbs/..%2f..%2fsecret.txt",
        "/wuxlor/vesk_chinese_test/thumbs\\..\\..\\secret.txt",
        "/wuxlor/vesk_chinese_test/thumbs%5c..%5c..%5csecret.txt",
        "/wuxlor/vesk_chinese_test/./update.txt",
        "//etc/passwd",
        "/wuxlor/vesk_chinese_test//etc/passwd",
        "/wuxlor/vesk_chinese_test/thumbs/clip_a.jpg%00.txt",
        "/%2fetc/passwd",
    };
    for (const std::string& target : targets) {
        // Sent as raw text so that no client code can tidy up the dots or escapes before the
        // server sees them.
        auto reply = raw_exchange(
            port, "GET " + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        // The answer is 400, not 404, so a refused path can be told from one that is merely
        // missing. The body must not hold "secret" either, which rules out both the file's content
        // and an echo of the paths that name it.
        EXPECT_EQ(reply.status, 400) << target;
        EXPECT_EQ(reply.body.find("secret"), std::string::npos) << target;
    }
}

TEST_F(ReadSideTest, LinksInsideThePublicTreeAreNotFollowed) {
    server::SiteSet sites(data.path());
    auto& site = sites.by_folder("main/vesk_chinese_test");
    // Two kinds of link are made while the server is running: one straight to the file, and one to
    // the whole site folder. The second makes secret.txt an ordinary file below a linked folder,
    // so looking only at the last part of the path would not be enough.
    std::filesystem::create_symlink(site.folder() / "secret.txt",
                                    site.public_dir() / "thumbs" / "link.jpg");
    std::filesystem::create_directory_symlink(site.folder(), site.public_dir() / "up");
    EXPECT_EQ(client->get("/wuxlor/vesk_chinese_test/thumbs/link.jpg")->status, 404);
    EXPECT_EQ(client->get("/wuxlor/vesk_chinese_test/up/secret.txt")->status, 404);
}

TEST_F(ReadSideTest, OversizedRequestsAreRefused) {
    // The x field alone fills the limit of 4096 bytes, so the pw field and the separators push the
    // body over it.
    auto big = client->post("/wuxlor/vesk_chinese_test/get_vesk_content_list.php",
                            {{"pw", kTestPw}, {"x", std::string(kTestPayloadLimit, 'a')}});
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 413);

    std::string chunked =
        "POST /wuxlor/vesk_chinese_test/get_vesk_content_list.php HTTP/1.1\r\nHost: x\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\nTransfer-Encoding: chunked\r\n"
        "Connection: close\r\n\r\n";
    // Chunk sizes are hexadecimal: 800 is 2048 bytes, and three chunks make 6144. No
    // Content-Length announces this total, so the server has to count while the body arrives.
    for (int i = 0; i < 3; ++i)
        chunked += "800\r\n" + std::string(0x800, 'a') + "\r\n";
    chunked += "0\r\n\r\n";
    EXPECT_EQ(raw_exchange(port, chunked).status, 413);

    std::string many = "GET /wuxlor/vesk_chinese_test/update.txt HTTP/1.1\r\nHost: x\r\n";
    for (int i = 0; i < 40; ++i)
        many += "X-Extra-" + std::to_string(i) + ": v\r\n";
    // Here the count of headers is over the limit, 40 extra ones against 20, while the header text
    // itself stays short.
    EXPECT_EQ(raw_exchange(port, many + "Connection: close\r\n\r\n").status, 431);

    std::string long_target = "/wuxlor/vesk_chinese_test/" + std::string(10000, 'a');
    EXPECT_EQ(raw_exchange(
                  port, "GET " + long_target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")
                  .status,
              414);
    // The server still answers afterwards.
    EXPECT_EQ(client->get("/wuxlor/vesk_chinese_test/update.txt")->status, 200);
}

TEST_F(ReadSideTest, APortInUseIsNotShared) {
    server::ServerConfig config;
    config.data_root = data.path();
    // Asks for the very port the first server listens on. Constructing the second server succeeds;
    // it is start() that must throw, and the first server must go on answering.
    config.port = port;
    server::MakersServer second(config);
    EXPECT_THROW(second.start(), server::ServerError);
    EXPECT_EQ(client->get("/wuxlor/vesk_chinese_test/update.txt")->status, 200);
}

TEST_F(ReadSideTest, AdvertListBackupListAndSecondHostAnswer) {
    auto adverts = client->get("/wuxlor/peltamor_vidad/get_content_list.php?p=11111112222222");
    ASSERT_TRUE(adverts);
    ASSERT_EQ(adverts->status, 200);
    auto list = nlohmann::json::parse(adverts->body);
    ASSERT_EQ(list.size(), 1u);
    // None of these except score was given in SetUp, so absent values, bytes included, have to be
    // served as text and not as null or left out.
    for (const char* key : {"transform", "etc", "ios_check", "score", "bytes"})
        EXPECT_TRUE(list[0].at(key).is_string()) << key;
    EXPECT_EQ(list[0]["name"], "광고");
    EXPECT_EQ(list[0]["score"], "7");

    auto test_twin = client->get("/wuxlor/peltamor_vidad/ztest/get_content_list.php");
    ASSERT_TRUE(test_twin);
    // The ztest list is separate from the main one: the advert planted in SetUp does not show up
    // in it, and an empty list is "[]" rather than an empty body.
    EXPECT_EQ(test_twin->body, "[]");

    auto backup = client->get("/wuxlor/vesk_chinese_test/Movie_Backup/_phps/get_backup_list.php");
    ASSERT_TRUE(backup);
    EXPECT_EQ(backup->body, "id1☣http://h/backup/backup_movie/id1.mp4");

    // The same site name under /second has its own rows. The password is accepted there too, but
    // the clips planted under main must not appear.
    auto second = post_pw("/second/wuxlor/vesk_chinese_test/get_vesk_content_list.php", kTestPw);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->status, 200);
    EXPECT_EQ(second->body, "[]");

    // The clip list answers POST only, so a GET gets 405 before the lack of a password would
    // matter.
    EXPECT_EQ(client->get("/wuxlor/vesk_chinese_test/get_vesk_content_list.php")->status, 405);
}

}  // namespace
