// The app's own makers' server: started only without hosts, seeded once, serving what the
// settings now point at, and keeping its port and data from one start to the next.
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/EmbeddedServer.h"
#include "platform/base/Settings.h"
#include "tests/support/Requirement.h"
#include "tests/support/SharedSeed.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSettings.h"

namespace {

namespace fs = std::filesystem;

class EmbeddedServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        VESK_TEST_NEEDS(testkit::on_path("ffmpeg"), "ffmpeg (scripts/setup installs it)");
        // The videos and pictures of the shared seed, where the app keeps its own: the seed
        // under test makes none again.
        testkit::copy_shared_media_to(dir_ / "cache" / "makers_server_media");
    }

    // The tests' own keys, no hosts (so the app serves its own), and the test's folders.
    base::Settings settings() const {
        base::Settings s = testkit::own_settings();
        for (const char* key : {"main_host", "second_host", "backup_host"})
            s.set(key, "");
        s.set("data_dir", (dir_ / "data").string());
        s.set("cache_dir", (dir_ / "cache").string());
        return s;
    }
    static std::string read(const fs::path& file) { return testkit::read_all(file); }

    testkit::TempFolder folder_;
    const fs::path dir_ = folder_.path();
};

TEST_F(EmbeddedServerTest, OnlyStartsWhenNoHostIsSet) {
    base::Settings s = settings();
    EXPECT_TRUE(app::EmbeddedServer::wanted(s));
    for (const char* key : {"main_host", "second_host", "backup_host"}) {
        base::Settings one = settings();
        one.set(key, "http://elsewhere.example");
        EXPECT_FALSE(app::EmbeddedServer::wanted(one)) << key;
    }
}

TEST_F(EmbeddedServerTest, ServesTheSeededLessonsWhereTheHostSettingsPoint) {
    base::Settings s = settings();
    int first_port = 0;
    {
        app::EmbeddedServer embedded(s);
        first_port = embedded.port();
        EXPECT_EQ(s.get_string("main_host"), "http://127.0.0.1:" + std::to_string(first_port));
        EXPECT_EQ(s.get_string("second_host"), s.get_string("main_host") + "/second");
        EXPECT_EQ(s.get_string("backup_host"), s.get_string("main_host") + "/backup");

        httplib::Client client("127.0.0.1", first_port);
        auto list = client.Post("/wuxlor/vesk_chinese_test/get_vesk_content_list.php",
                                httplib::Params{{"pw", s.get_string("vesk_url_pw")}});
        ASSERT_TRUE(list);
        ASSERT_EQ(list->status, 200);
        EXPECT_GE(nlohmann::json::parse(list->body).size(), 30u);
        auto backup =
            client.Get("/wuxlor/vesk_chinese_test/Movie_Backup/_phps/get_backup_list.php");
        EXPECT_NE(backup->body.find("☣" + s.get_string("backup_host") + "/backup_movie/"),
                  std::string::npos);
        // Its admin token: made at the seed, kept for the tools, and what writes need.
        const fs::path token_file = dir_ / "data" / "makers_server.admin_token";
        const std::string token = s.get_string("admin_token");
        EXPECT_EQ(token.size(), 64u);
        EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
        EXPECT_EQ(read(token_file), token + "\n");
        EXPECT_EQ(
            fs::status(token_file).permissions() & (fs::perms::group_all | fs::perms::others_all),
            fs::perms::none);
        const std::string code = nlohmann::json::parse(list->body)[0]["filename"];
        const httplib::Params mark{{"filename", code}, {"pw", s.get_string("vesk_url_pw")}};
        EXPECT_EQ(client.Post("/wuxlor/vesk_chinese_test/Make_tesContent.php", mark)->status, 403);
        httplib::Params with_token = mark;
        with_token.emplace("admin_token", token);
        EXPECT_EQ(client.Post("/wuxlor/vesk_chinese_test/Make_tesContent.php", with_token)->body,
                  "1");
        // Something of the makers' own, to find again after a restart.
        std::ofstream(embedded.data_root() / "main/vesk_chinese_test/public/mine.txt") << "kept";
    }

    // The same port again, the same data, no new seed.
    base::Settings again = settings();
    {
        app::EmbeddedServer embedded(again);
        EXPECT_EQ(embedded.port(), first_port);
        EXPECT_EQ(again.get_string("admin_token"), s.get_string("admin_token"));
        httplib::Client client("127.0.0.1", first_port);
        EXPECT_EQ(client.Get("/wuxlor/vesk_chinese_test/mine.txt")->body, "kept");
    }

    // Its port taken by someone else: another port, and the fallback list follows it.
    int blocker = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;  // the port may still linger from the last run's connections
    ::setsockopt(blocker, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(first_port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(blocker, reinterpret_cast<sockaddr*>(&address), sizeof address), 0)
        << std::strerror(errno);
    ASSERT_EQ(::listen(blocker, 1), 0);
    base::Settings moved = settings();
    {
        app::EmbeddedServer embedded(moved);
        EXPECT_NE(embedded.port(), first_port);
        httplib::Client client("127.0.0.1", embedded.port());
        auto backup =
            client.Get("/wuxlor/vesk_chinese_test/Movie_Backup/_phps/get_backup_list.php");
        EXPECT_NE(backup->body.find("☣" + moved.get_string("backup_host") + "/backup_movie/"),
                  std::string::npos);
        EXPECT_EQ(backup->body.find(":" + std::to_string(first_port) + "/"), std::string::npos);
        EXPECT_EQ(read(dir_ / "data" / "makers_server.port"),
                  std::to_string(embedded.port()) + "\n");
    }
    ::close(blocker);
}

TEST_F(EmbeddedServerTest, AFailedSeedSaysWhyAndLeavesTheHostsUnset) {
    base::Settings s = settings();
    s.set("vesk_crypto_pw", "too-short");
    try {
        app::EmbeddedServer embedded(s);
        FAIL() << "started with a bad clip key";
    } catch (const app::EmbeddedServerError& error) {
        EXPECT_NE(std::string(error.what()).find("vesk_crypto_pw"), std::string::npos);
        EXPECT_EQ(std::string(error.what()).find("too-short"), std::string::npos);
    }
    EXPECT_TRUE(s.get_string("main_host").empty());
}

}  // namespace
