// The app's own makers' server: started only without hosts, seeded once, serving what the
// settings now point at, and keeping its port and data from one start to the next.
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
#include <vector>

#include "app/EmbeddedServer.h"
#include "platform/base/Settings.h"
#include "tests/support/BlockingHttp.h"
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

        testkit::BlockingHttp client(first_port);
        auto list = client.post("/wuxlor/vesk_chinese_test/get_vesk_content_list.php",
                                {{"pw", s.get_string("vesk_url_pw")}});
        ASSERT_TRUE(list);
        ASSERT_EQ(list->status, 200);
        EXPECT_GE(nlohmann::json::parse(list->body).size(), 30u);
        auto backup =
            client.get("/wuxlor/vesk_chinese_test/Movie_Backup/_phps/get_backup_list.php");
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
        const std::vector<http::FormField> mark{{"filename", code},
                                                {"pw", s.get_string("vesk_url_pw")}};
        EXPECT_EQ(client.post("/wuxlor/vesk_chinese_test/Make_tesContent.php", mark)->status, 403);
        std::vector<http::FormField> with_token = mark;
        with_token.push_back({"admin_token", token});
        EXPECT_EQ(client.post("/wuxlor/vesk_chinese_test/Make_tesContent.php", with_token)->body,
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
        testkit::BlockingHttp client(first_port);
        EXPECT_EQ(client.get("/wuxlor/vesk_chinese_test/mine.txt")->body, "kept");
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
        testkit::BlockingHttp client(embedded.port());
        auto backup =
            client.get("/wuxlor/vesk_chinese_test/Movie_Backup/_phps/get_backup_list.php");
        EXPECT_NE(backup->body.find("☣" + moved.get_string("backup_host") + "/backup_movie/"),
                  std::string::npos);
        EXPECT_EQ(backup->body.find(":" + std::to_string(first_port) + "/"), std::string::npos);
        EXPECT_EQ(read(dir_ / "data" / "makers_server.port"),
                  std::to_string(embedded.port()) + "\n");
    }
    ::close(blocker);
}

// Sends `request` as it is to 127.0.0.1:port and reads until the server closes, or 5 s pass:
// the status of the reply, 0 when none came.
int raw_status(int port, const std::string& request) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    timeval deadline{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &deadline, sizeof deadline);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string reply;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) ==
            static_cast<ssize_t>(request.size())) {
        char buffer[4096];
        ssize_t n = 0;
        while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
            reply.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return reply.size() > 12 && reply.compare(0, 9, "HTTP/1.1 ") == 0
               ? std::stoi(reply.substr(9, 3))
               : 0;
}

TEST_F(EmbeddedServerTest, ServesTheAppAloneNotAPageInABrowserNorAForeignHost) {
    base::Settings s = settings();
    app::EmbeddedServer embedded(s);
    const std::string port = std::to_string(embedded.port());
    const std::string path = "/wuxlor/vesk_chinese_test/update.txt";
    struct Case {
        std::string what;
        std::string headers;
        int status;
    };
    const std::vector<Case> cases{
        {"its own address", "Host: 127.0.0.1:" + port + "\r\n", 200},
        {"its own name", "Host: LOCALHOST:" + port + "\r\n", 200},
        {"a name rebound to this machine", "Host: evil.example:" + port + "\r\n", 403},
        {"its address on another port", "Host: 127.0.0.1:1\r\n", 403},
        {"its address without the port", "Host: 127.0.0.1\r\n", 403},
        {"a page in a browser", "Host: 127.0.0.1:" + port + "\r\nOrigin: http://evil.example\r\n",
         403},
        {"a page of this server", "Host: 127.0.0.1:" + port + "\r\nOrigin: null\r\n", 403},
    };
    for (const Case& c : cases)
        EXPECT_EQ(raw_status(embedded.port(), "GET " + path + " HTTP/1.1\r\n" + c.headers +
                                                  "Connection: close\r\n\r\n"),
                  c.status)
            << c.what;
    // A browser's cross-origin form post of a huge body is refused from its headers alone: the
    // answer comes although not one byte of the body was sent.
    EXPECT_EQ(raw_status(embedded.port(),
                         "POST /wuxlor/vesk_chinese_test/get_vesk_content_list.php HTTP/1.1\r\n"
                         "Host: 127.0.0.1:" +
                             port +
                             "\r\nOrigin: http://evil.example\r\n"
                             "Content-Type: application/x-www-form-urlencoded\r\n"
                             "Content-Length: 262144000\r\n\r\n"),
              403);
    // The app's own client still gets everything.
    testkit::BlockingHttp client(embedded.port());
    auto list = client.post("/wuxlor/vesk_chinese_test/get_vesk_content_list.php",
                            {{"pw", s.get_string("vesk_url_pw")}});
    ASSERT_TRUE(list);
    EXPECT_EQ(list->status, 200);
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
