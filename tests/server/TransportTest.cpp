// The makers' server's transport against careless and hostile clients, on 127.0.0.1: slow and
// idle connections hold nobody up, limits and deadlines hold as bytes arrive, HTTP/1.1 framing,
// pipelining and ranges follow the RFCs, a FIFO cannot block it, and the program stops and
// restarts cleanly (signals, kill -9 in the middle of an upload). Memory is measured on the
// program itself, run as a child.
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ServerTestSupport.h"
#include "server/MakersServer.h"
#include "server/Sites.h"
#include "tests/support/BlockingHttp.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using server_test::RawConnection;
using server_test::ServerProcess;

constexpr const char* kTestPw = "transport-pw";
constexpr const char* kTestToken = "transport-token";
constexpr const char* kClips = "/wuxlor/vesk_chinese_test/";
// No character occurs twice, so a range cut at the wrong place changes the body that is compared.
constexpr const char* kFileText = "0123456789abcdefghij";  // update.txt, 20 bytes

// `more` holds whole header lines, each with its own CRLF, because the blank line that ends the
// head follows it directly.
std::string get(const std::string& path, const std::string& more = "") {
    return "GET " + path + " HTTP/1.1\r\nHost: t\r\n" + more + "\r\n";
}

// The length is counted from `body`, so requests with deliberately wrong framing have to be
// written by hand instead.
std::string post(const std::string& path, const std::string& body, const std::string& more = "") {
    return "POST " + path + " HTTP/1.1\r\nHost: t\r\n" +
           "Content-Type: application/x-www-form-urlencoded\r\n" + more +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The soft limit of open descriptors raised to the hard one: the tests hold many connections.
void allow_many_descriptors() {
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    // A process may raise its soft limit as far as the hard one without privileges.
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

// SetUp prepares the data and the settings but starts nothing, so a test can change `config`
// before it calls start(). Requests then go to `port`, which is 0 until that call.
class TransportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        {
            // The inner block ends this SiteSet before start() builds a server on the same data
            // root.
            server::SiteSet sites(data.path());
            // The one row of the site: the list script's expected JSON and the check_db.php
            // requests rely on "c1".
            sites.by_folder("main/vesk_chinese_test").contents()->insert({{"filename", "c1"}});
            testkit::write_all(
                sites.by_folder("main/vesk_chinese_test").public_dir() / "update.txt", kFileText);
        }
        config.data_root = data.path();
        config.url_pw = kTestPw;
        config.admin_token = kTestToken;
        // Short, so that the slow-header test can outwait it; the keep-alive time below is long,
        // so that only the test that shortens it sees that limit pass.
        config.header_timeout = 1000ms;
        config.keep_alive_timeout = std::chrono::seconds(30);
        config.linger_timeout = 300ms;
    }
    void start() {
        http = std::make_unique<server::MakersServer>(config);
        port = http->start();
    }
    // A normal request's reply time from a fresh connection.
    std::chrono::milliseconds time_of_a_request() {
        // Taken before the client exists, so the time covers setting it up as well as the reply.
        const auto begun = std::chrono::steady_clock::now();
        testkit::BlockingHttp client(port, 10s);
        auto reply =
            client.post(std::string(kClips) + "get_vesk_content_list.php", {{"pw", kTestPw}});
        EXPECT_TRUE(reply);
        // The check above does not stop the function, so a missing reply must not be dereferenced;
        // the time is returned either way.
        if (reply) {
            EXPECT_EQ(reply->status, 200);
        }
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - begun);
    }

    // Declared before `http` and so destroyed after it: the server is gone before its folder.
    testkit::TempFolder data;
    server::ServerConfig config;
    std::unique_ptr<server::MakersServer> http;
    int port = 0;
};

TEST_F(TransportTest, SlowHeadersAndIdleConnectionsHoldNobodyUp) {
    // The server object lives in the test process, so the 1300 client sockets and their accepted
    // ends draw on the same limit, about 2600 descriptors in all.
    allow_many_descriptors();
    start();
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 1000; ++i)
        idle.push_back(std::make_unique<RawConnection>(port));
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 300; ++i) {
        slow.push_back(std::make_unique<RawConnection>(port, 3000ms));
        // Unlike the idle connections, these have begun a request. The results of the sends are
        // ignored, since the server may close a connection at any time from here on.
        slow.back()->send("G");
    }
    // A byte a while on each slow one, as a slow-header attack sends them.
    for (int round = 0; round < 3; ++round) {
        for (auto& connection : slow)
            connection->send("E");
        // Measured while the slow requests are still being fed, which is when a server that gave
        // each one a thread of a small pool would stall.
        EXPECT_LT(time_of_a_request(), 2000ms) << "round " << round;
        std::this_thread::sleep_for(200ms);
    }
    // The header deadline (1 s here) ends every slow one, however it trickles.
    std::this_thread::sleep_for(600ms);
    // Three rounds of 200 ms and the 600 ms above put at least 1200 ms behind every first byte,
    // more than the 1000 ms allowed. An answer sent before the close is skipped by
    // closed_by_server().
    int closed = 0;
    for (auto& connection : slow)
        closed += connection->closed_by_server() ? 1 : 0;
    EXPECT_EQ(closed, 300);
    EXPECT_LT(time_of_a_request(), 2000ms);
}

TEST_F(TransportTest, AnIdleConnectionIsClosedAfterItsKeepAliveTimeout) {
    // Must come before start(), which hands the settings to the server.
    config.keep_alive_timeout = std::chrono::seconds(1);
    start();
    // The 3 s read deadline is longer than the 1 s keep-alive time, so the close arrives before
    // the read gives up.
    RawConnection connection(port, 3000ms);
    ASSERT_TRUE(connection.send(get(std::string(kClips) + "update.txt")));
    auto reply = connection.next_reply();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->body, kFileText);
    const auto begun = std::chrono::steady_clock::now();
    EXPECT_TRUE(connection.closed_by_server());
    // The clock here starts only when the reply has been read, a little after the server may have
    // begun to count, so the bound is 800 ms and not the full second.
    EXPECT_GE(std::chrono::steady_clock::now() - begun, 800ms);
}

TEST_F(TransportTest, BodyLengthsThatDisagreeAreRefused) {
    start();
    const std::string check = std::string(kClips) + "check_db.php";
    const std::string body = "pw=" + std::string(kTestPw) + "&filename=c1";
    // The true length, 27 for this body; the first case therefore announces 27 and 28.
    const std::string n = std::to_string(body.size());
    const std::string type = "Content-Type: application/x-www-form-urlencoded\r\n";
    struct Case {
        std::string what;
        std::string headers;
        int status;
    };
    // Each case brings its own framing headers before the same unchunked body. Lengths that
    // disagree, or a length together with chunked, leave the end of the request open to two
    // readings and expect 400; a repeated equal length has one reading and expects 200.
    const std::vector<Case> cases{
        {"two different lengths",
         "Content-Length: " + n + "\r\nContent-Length: " + std::to_string(body.size() + 1) + "\r\n",
         400},
        {"a list of different lengths", "Content-Length: " + n + ", 3\r\n", 400},
        {"a length that is no number", "Content-Length: 1x\r\n", 400},
        {"a negative length", "Content-Length: -" + n + "\r\n", 400},
        {"chunked with a length", "Transfer-Encoding: chunked\r\nContent-Length: " + n + "\r\n",
         400},
        {"a length with chunked", "Content-Length: " + n + "\r\nTransfer-Encoding: chunked\r\n",
         400},
        {"a transfer coding that is not chunked last", "Transfer-Encoding: chunked, gzip\r\n", 400},
        {"the same length twice", "Content-Length: " + n + "\r\nContent-Length: " + n + "\r\n",
         200},
        {"the same length listed twice", "Content-Length: " + n + ", " + n + "\r\n", 200},
    };
    for (const Case& c : cases) {
        // A fresh connection for each case keeps body bytes left over from a refused request from
        // being read as the start of the next one.
        auto reply = server_test::raw_exchange(
            port, "POST " + check + " HTTP/1.1\r\nHost: t\r\nConnection: close\r\n" + type +
                      c.headers + "\r\n" + body);
        EXPECT_EQ(reply.status, c.status) << c.what;
    }
    // Without a Host, or with two, an HTTP/1.1 request is refused too.
    EXPECT_EQ(
        server_test::raw_exchange(port, "GET /x HTTP/1.1\r\nConnection: close\r\n\r\n").status,
        400);
    EXPECT_EQ(server_test::raw_exchange(
                  port, "GET /x HTTP/1.1\r\nHost: a\r\nHost: b\r\nConnection: close\r\n\r\n")
                  .status,
              400);
}

TEST_F(TransportTest, PipelinedRequestsAreAnsweredInOrder) {
    start();
    RawConnection connection(port);
    const std::string update = std::string(kClips) + "update.txt";
    const std::string list = std::string(kClips) + "get_vesk_content_list.php";
    // All six requests go out in one send, so later ones can already be waiting while the first is
    // answered.
    ASSERT_TRUE(connection.send(get(update) + "HEAD " + update + " HTTP/1.1\r\nHost: t\r\n\r\n" +
                                post(list, "pw=" + std::string(kTestPw)) + get(update + "x") +
                                post(list, "pw=wrong") + get(update, "Range: bytes=0-1\r\n")));
    // `head` marks the reply to HEAD, which next_reply must be told about to find where it ends.
    struct Expected {
        int status;
        std::string body;
        bool head = false;
    };
    // In the order sent. Neighbouring entries differ in status or body, so swapped replies show
    // up, and the 206 at the end proves that neither the 404 nor the 403 ended the connection.
    const std::vector<Expected> expected{
        {200, kFileText},
        {200, "", true},
        {200,
         R"([{"filename":"c1","level":"","sentence_count":"","raw_subtitles":"","upload_date":"","update_date":"","transform":"","etc":"","show_today":""}])"},
        {404, ""},
        {403, ""},
        {206, "01"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        auto reply = connection.next_reply(expected[i].head);
        // Stops the test here, because after a missing reply the remaining ones could not be
        // matched to their requests.
        ASSERT_TRUE(reply) << "reply " << i;
        EXPECT_EQ(reply->status, expected[i].status) << "reply " << i;
        EXPECT_EQ(reply->body, expected[i].body) << "reply " << i;
        if (expected[i].head) {
            // The head still gives the 20 bytes that a GET would send.
            EXPECT_NE(reply->head.find("Content-Length: 20"), std::string::npos) << reply->head;
        }
    }
}

TEST_F(TransportTest, StaticFilesAnswerRangesAndScriptsIgnoreThem) {
    start();
    const std::string update = std::string(kClips) + "update.txt";
    struct Case {
        std::string range;
        int status;
        std::string body;
        std::string content_range;
    };
    // Both ends of a range count, so 0-3 is four bytes. "-2" means the last two, 18 and 19; an end
    // past the file, as in 10-99, is cut to 19; 20 is the first position past the end and gives
    // 416. Several ranges or an unknown unit are ignored and the whole file comes with 200.
    const std::vector<Case> cases{
        {"bytes=0-3", 206, "0123", "Content-Range: bytes 0-3/20"},
        {"bytes=15-", 206, "fghij", "Content-Range: bytes 15-19/20"},
        {"bytes=-2", 206, "ij", "Content-Range: bytes 18-19/20"},
        {"bytes=10-99", 206, "abcdefghij", "Content-Range: bytes 10-19/20"},
        {"bytes=20-", 416, "", "Content-Range: bytes */20"},
        {"bytes=0-1,4-5", 200, kFileText, ""},
        {"lines=1-2", 200, kFileText, ""},
        // Only if unchanged: the file has no validator to match, so it comes whole.
        {"bytes=0-3\r\nIf-Range: \"v1\"", 200, kFileText, ""},
    };
    for (const Case& c : cases) {
        RawConnection connection(port);
        // `range` is pasted in as it is, which lets the last case add an If-Range line through the
        // CRLF inside its text.
        ASSERT_TRUE(connection.send(get(update, "Range: " + c.range + "\r\n")));
        auto reply = connection.next_reply();
        ASSERT_TRUE(reply) << c.range;
        EXPECT_EQ(reply->status, c.status) << c.range;
        EXPECT_EQ(reply->body, c.body) << c.range;
        // An empty content_range means that the header is not looked for, not that it must be
        // absent.
        if (!c.content_range.empty()) {
            EXPECT_NE(reply->head.find(c.content_range), std::string::npos) << reply->head;
        }
        // Expected in every case, the 416 and the whole-file replies included.
        EXPECT_NE(reply->head.find("Accept-Ranges: bytes"), std::string::npos) << c.range;
    }
    // HEAD tells the whole size; a script's answer is never cut.
    RawConnection connection(port);
    // Both requests share one connection, so the HEAD reply must be read with head_request set
    // before the script's reply can be found.
    ASSERT_TRUE(connection.send(
        "HEAD " + update + " HTTP/1.1\r\nHost: t\r\nRange: bytes=0-1\r\n\r\n" +
        post(std::string(kClips) + "check_db.php", "pw=" + std::string(kTestPw) + "&filename=c1",
             "Range: bytes=0-1\r\n")));
    auto head = connection.next_reply(true);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_NE(head->head.find("Content-Length: 20"), std::string::npos);
    auto script = connection.next_reply();
    ASSERT_TRUE(script);
    EXPECT_EQ(script->status, 200);
    EXPECT_EQ(script->body, "good, we have one file.");
}

TEST_F(TransportTest, OnlyRegularFilesAreServedAndAFifoBlocksNothing) {
    start();
    // Opened while the server is already running: the new entries have to be judged when they are
    // requested, not at the start.
    server::SiteSet sites(data.path());
    const fs::path public_dir = sites.by_folder("main/vesk_chinese_test").public_dir();
    // Opening a FIFO for reading normally blocks until somebody opens it for writing, and nobody
    // does here.
    ASSERT_EQ(::mkfifo((public_dir / "pipe.txt").c_str(), 0644), 0);
    // The link leads to a device that never reports an end, so reading it whole would never
    // finish.
    ASSERT_EQ(::symlink("/dev/zero", (public_dir / "zero.txt").c_str()), 0);
    testkit::BlockingHttp client(port, 5s);
    // Repeated so that anything left blocked by one round can show in the next, or in the plain
    // read of update.txt after the loop.
    for (int i = 0; i < 3; ++i) {
        for (const char* name : {"pipe.txt", "zero.txt", "thumbs"}) {
            auto reply = client.get(std::string(kClips) + name);
            ASSERT_TRUE(reply) << name;
            EXPECT_EQ(reply->status, 404) << name;
            EXPECT_TRUE(reply->body.empty());
        }
    }
    EXPECT_EQ(client.get(std::string(kClips) + "update.txt")->body, kFileText);
}

// The program with the test's settings on a data root of its own.
struct Program {
    // The settings file is put beside the data root, not in it. `extra_settings` lands just before
    // the closing brace, so it has to begin with a comma.
    explicit Program(const fs::path& root, const std::string& extra_settings = "") {
        testkit::write_all(root.parent_path() / "settings.json",
                           std::string(R"({"vesk_url_pw": ")") + kTestPw +
                               R"(", "admin_token": ")" + kTestToken +
                               R"(", "makers_server_linger_ms": 300)" + extra_settings + "}");
        // Port 0 lets the system pick a free port, which ServerProcess reads from the program's
        // output. Starting again with the same args means the same data root, which the restart
        // tests need.
        args = {"--data", root.string(), "--port",
                "0",      "--settings",  (root.parent_path() / "settings.json").string()};
    }
    std::vector<std::string> args;
};

// Sends `head` and then up to `body_bytes` of `filler` in pieces, looking for an answer after each
// piece: the status of an answer that came before everything was sent, or 0.
int early_answer(int port, const std::string& head, std::size_t body_bytes,
                 const std::string& filler) {
    // The result is -1 when the connection ends, or 5 s pass, without a whole reply.
    RawConnection connection(port, 5000ms);
    connection.send(head);
    // Whole copies of `filler` up to at least 1 MiB, so header lines are not cut in the middle.
    // The total is rounded up to whole pieces and can pass `body_bytes`.
    std::string piece;
    while (piece.size() < (1u << 20))
        piece += filler;
    for (std::size_t sent = 0; sent < body_bytes; sent += piece.size()) {
        pollfd ready{connection.fd(), POLLIN, 0};
        // The poll does not wait, it only asks whether something has arrived. A failed send leads
        // to the same read, because the server may have answered before it closed.
        if (::poll(&ready, 1, 0) == 1 || !connection.send(piece)) {
            auto reply = connection.next_reply();
            return reply ? reply->status : -1;
        }
    }
    // No look follows the last piece, so an answer that comes only then still counts as late.
    return 0;
}

TEST(TransportProgram, FloodsAndLargeUnauthenticatedBodiesAreRefusedEarlyInLittleMemory) {
    testkit::TempFolder dir;
    Program program(dir.path() / "root");
    ServerProcess server(program.args);
    const long before = server.resident_kib();
    // Also catches the -1 that resident_kib() gives when it finds no value, which would spoil the
    // comparison below.
    ASSERT_GT(before, 0);

    struct Case {
        std::string what;
        std::string head;
        std::size_t bytes;
        std::string filler;
        int status;
    };
    const std::string list = "POST " + std::string(kClips) +
                             "get_vesk_content_list.php HTTP/1.1\r\nHost: t\r\n"
                             "Content-Type: application/x-www-form-urlencoded\r\n";
    // The head has no blank line at its end, so the filler lines keep extending the headers, and
    // the request never becomes complete.
    std::vector<Case> cases{{"38 MB of header lines",
                             "GET " + std::string(kClips) + "update.txt HTTP/1.1\r\nHost: t\r\n",
                             38u << 20, "X-Flood: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\r\n", 431}};
    // Even numbers announce a length, odd ones send a single chunk. Its size 4000000 is
    // hexadecimal, 67108864 bytes, the same 64 MiB as the Content-Length. The expected 413, not
    // 403, means that the size decides before the wrong pw does.
    for (int i = 0; i < 16; ++i)
        cases.push_back({"64 MB to the list script with a wrong pw, " +
                             std::string(i % 2 ? "chunked" : "with its length"),
                         list + (i % 2 ? "Transfer-Encoding: chunked\r\n\r\n4000000\r\npw=wrong&x="
                                       : "Content-Length: 67108864\r\n\r\npw=wrong&x="),
                         64u << 20, "a", 413});
    // Here the wrong pw decides, with 403. The body goes out in seven pieces of 1 MiB, so the
    // answer has to be there before the seventh is sent.
    cases.push_back({"a write form of 7 MB with a wrong pw",
                     "POST " + std::string(kClips) +
                         "update_menu.php HTTP/1.1\r\nHost: t\r\n"
                         "Content-Type: application/x-www-form-urlencoded\r\n"
                         "Content-Length: 7340032\r\n\r\npw=wrong&admin_token=x&content=",
                     7u << 20, "a", 403});
    // The file part comes first, with no admin_token field before it, so the refusal must not wait
    // for the end of the 200 MiB.
    cases.push_back({"an upload of 200 MB without the token",
                     "POST " + std::string(kClips) +
                         "file_uploader.php HTTP/1.1\r\nHost: t\r\n"
                         "Content-Type: multipart/form-data; boundary=b\r\n"
                         "Content-Length: 209715200\r\n\r\n"
                         "--b\r\nContent-Disposition: form-data; name=\"file\"; "
                         "filename=\"t.jpg\"\r\nContent-Type: content_thumb_wuxlor\r\n\r\n",
                     200u << 20, "j", 403});
    // Sized before the threads start, and each thread writes only its own element, so no lock is
    // needed. The joins come before the results are read.
    std::vector<int> statuses(cases.size(), 0);
    std::vector<std::thread> senders;
    for (std::size_t i = 0; i < cases.size(); ++i)
        senders.emplace_back([&, i] {
            statuses[i] =
                early_answer(server.port(), cases[i].head, cases[i].bytes, cases[i].filler);
        });
    for (std::thread& sender : senders)
        sender.join();
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(statuses[i], cases[i].status)
            << cases[i].what << " (0: answered only at the end)";
    const long after = server.resident_kib();
    // The limit is 16 MiB for all 19 senders together, while a single one of the large list bodies
    // is 64 MiB. It compares the memory held after they finish, not the peak.
    EXPECT_LT(after - before, 16 * 1024) << before << " KiB before, " << after << " KiB after";
    testkit::BlockingHttp client(server.port(), 5s);
    // The right pw still gets its answer after the flood.
    EXPECT_EQ(
        client.post(std::string(kClips) + "get_vesk_content_list.php", {{"pw", kTestPw}})->status,
        200);
}

TEST(TransportProgram, AStopSignalEndsTheProgramSoonWhileAClientKeepsSending) {
    // Each signal gets its own folder and its own program, so the second round does not depend on
    // how the first one ended.
    for (int number : {SIGTERM, SIGINT}) {
        testkit::TempFolder dir;
        Program program(dir.path() / "root");
        ServerProcess server(program.args);
        // Atomic because this thread clears it while the sender reads it.
        std::atomic<bool> go_on{true};
        std::thread sender([&] {
            RawConnection connection(server.port(), 1000ms);
            // The token part goes before the file part, so the upload is one the server has reason
            // to keep reading.
            connection.send("POST " + std::string(kClips) +
                            "file_uploader.php HTTP/1.1\r\nHost: t\r\n"
                            "Content-Type: multipart/form-data; boundary=b\r\n"
                            "Content-Length: 104857600\r\n\r\n"
                            "--b\r\nContent-Disposition: form-data; name=\"admin_token\"\r\n\r\n" +
                            std::string(kTestToken) +
                            "\r\n--b\r\nContent-Disposition: form-data; name=\"file\"; "
                            "filename=\"t.jpg\"\r\nContent-Type: content_thumb_wuxlor\r\n\r\n");
            const std::string piece(1024, 'p');
            // 1 KiB every 20 ms would need over half an hour for the announced 100 MiB, so the
            // upload is still running when the signal comes. A failed send ends the loop too, once
            // the server has gone.
            while (go_on && connection.send(piece))
                std::this_thread::sleep_for(20ms);
        });
        // Gives the upload time to get under way before the signal.
        std::this_thread::sleep_for(300ms);
        const auto begun = std::chrono::steady_clock::now();
        server.signal(number);
        // The 3 s grace, then the sanitizers' exit work, which a loaded machine stretches.
        const testkit::ChildEnd end = server.wait(8000ms);
        // Cleared before the join, so that the sender stops even if its sends still succeed.
        go_on = false;
        sender.join();
        // Status 0 asks for an orderly exit: death by the signal itself, or by the kill when the
        // limit of wait() passes, fails here.
        EXPECT_TRUE(end.exited_with(0)) << "signal " << number << ": " << end.describe();
        EXPECT_LT(std::chrono::steady_clock::now() - begun, 8s);
        // The databases were closed whole: a new start opens them and answers.
        ServerProcess again(program.args);
        testkit::BlockingHttp client(again.port(), 5s);
        EXPECT_EQ(client.post(std::string(kClips) + "get_vesk_content_list.php", {{"pw", kTestPw}})
                      ->status,
                  200);
    }
}

TEST(TransportProgram, AnUploadCutByKillLeavesNoScratchFileAfterARestart) {
    testkit::TempFolder dir;
    const fs::path root = dir.path() / "root";
    Program program(root);
    const fs::path incoming = root / "main/vesk_chinese_test/incoming";
    // Counts regular files at any depth, not folders. The iterator throws when the folder is
    // missing, so this is called only after a server has started on `root`.
    auto scratch_files = [&] {
        std::size_t count = 0;
        for (const auto& entry : fs::recursive_directory_iterator(incoming))
            count += entry.is_regular_file() ? 1 : 0;
        return count;
    };
    {
        ServerProcess server(program.args);
        RawConnection connection(server.port(), 2000ms);
        ASSERT_TRUE(connection.send(
            "POST " + std::string(kClips) +
            "file_uploader.php HTTP/1.1\r\nHost: t\r\n"
            "Content-Type: multipart/form-data; boundary=b\r\nContent-Length: 15000000\r\n\r\n"
            "--b\r\nContent-Disposition: form-data; name=\"admin_token\"\r\n\r\n" +
            std::string(kTestToken) +
            "\r\n--b\r\nContent-Disposition: form-data; name=\"file\"; filename=\"big.jpg\"\r\n"
            "Content-Type: content_thumb_wuxlor\r\n\r\n"));
        // Ten pieces make 10485760 of the 15000000 bytes announced, so the upload cannot finish
        // and its scratch file has to stay.
        const std::string piece(1u << 20, 'j');
        for (int i = 0; i < 10; ++i)
            ASSERT_TRUE(connection.send(piece));
        // A send returns once the kernel has the bytes, before the server need have written any,
        // so this waits up to about 2 s for the file to appear.
        for (int i = 0; i < 200 && scratch_files() == 0; ++i)
            std::this_thread::sleep_for(10ms);
        ASSERT_EQ(scratch_files(), 1u) << "the upload is being written";
        // SIGKILL cannot be caught, so the program gets no chance to tidy up and the next start
        // has to do it.
        server.signal(SIGKILL);
        EXPECT_TRUE(server.wait(5000ms).signalled_by(SIGKILL));
        EXPECT_EQ(scratch_files(), 1u) << "a kill leaves the part it had";
    }
    // The constructor returns when the program says that it listens, so the old scratch file must
    // be gone by then: the count below does not wait.
    ServerProcess again(program.args);
    EXPECT_EQ(scratch_files(), 0u);
    // The cut upload must not have been published under its final name either.
    EXPECT_FALSE(fs::exists(root / "main/vesk_chinese_test/public/thumbs/big.jpg"));
}

}  // namespace
