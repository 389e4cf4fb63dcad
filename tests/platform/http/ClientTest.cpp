// The HTTP client against a local test server on 127.0.0.1, driven by polling as the frame does.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"
#include "platform/http/Client.h"
#include "platform/http/EngineHook.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using namespace std::chrono_literals;

constexpr std::size_t big_size = 300000;
constexpr std::size_t slow_size = 10u << 20;

struct SentPart {
    std::string name;
    std::string file_name;
    std::string content_type;
    std::string content;
};

// The parts of a multipart/form-data body as a client sends them, in order.
std::vector<SentPart> parts_of(const std::string& content_type, const std::string& body) {
    const std::string delimiter =
        "--" + content_type.substr(content_type.find("boundary=") + std::strlen("boundary="));
    std::vector<SentPart> parts;
    auto quoted = [](const std::string& head, const std::string& key) {
        std::size_t at = head.find(key + "=\"");
        if (at == std::string::npos) return std::string();
        at += key.size() + 2;
        return head.substr(at, head.find('"', at) - at);
    };
    for (std::size_t at = body.find(delimiter); at != std::string::npos;) {
        std::size_t head_start = at + delimiter.size() + 2;
        std::size_t head_end = body.find("\r\n\r\n", head_start);
        std::size_t next = body.find("\r\n" + delimiter, head_end);
        if (head_end == std::string::npos || next == std::string::npos) break;
        const std::string head = body.substr(head_start, head_end - head_start);
        SentPart part{quoted(head, " name"), quoted(head, "filename"), "",
                      body.substr(head_end + 4, next - head_end - 4)};
        if (std::size_t type = head.find("Content-Type: "); type != std::string::npos)
            part.content_type = head.substr(type + 14, head.find("\r\n", type) - type - 14);
        parts.push_back(std::move(part));
        at = next + 2;
    }
    return parts;
}

class LocalServer {
  public:
    LocalServer() : server_(routes()) {}
    std::string url(const std::string& path) const { return server_.url(path); }

  private:
    static std::map<std::string, fixture::LocalHttpServer::Route> routes() {
        using fixture::LocalReply;
        using fixture::LocalRequest;
        return {
            {"/text",
             [](const LocalRequest&) { return LocalReply::of(200, "text/plain", "안녕 hello"); }},
            {"/big",
             [](const LocalRequest&) {
                 return LocalReply::of(200, "application/octet-stream", std::string(big_size, 'b'));
             }},
            {"/missing",
             [](const LocalRequest&) { return LocalReply::of(404, "text/plain", "nope"); }},
            {"/slow",
             [](const LocalRequest&) {
                 LocalReply reply = LocalReply::of(200, "application/octet-stream", "");
                 reply.piece_count = slow_size / 1024;
                 reply.piece = std::string(1024, 's');
                 reply.pause = 20ms;
                 return reply;
             }},
            {"/echo",
             [](const LocalRequest& request) {
                 std::string body = request.body;
                 if (request.content_type.rfind("multipart/form-data", 0) == 0) {
                     // The parts' names and file names in the order they arrived.
                     body.clear();
                     for (const SentPart& part : parts_of(request.content_type, request.body))
                         body += part.name + ":" + part.file_name + ":" + part.content_type + ";";
                 }
                 return LocalReply::of(200, "text/plain", request.content_type + "\n" + body);
             }},
            {"/upload",
             [](const LocalRequest& request) {
                 auto parts = parts_of(request.content_type, request.body);
                 std::stable_sort(
                     parts.begin(), parts.end(),
                     [](const SentPart& a, const SentPart& b) { return a.name < b.name; });
                 std::string out;
                 for (const SentPart& part : parts)
                     out += part.name + "|" + part.file_name + "|" + part.content_type + "|" +
                            std::to_string(part.content.size()) + "|" +
                            (part.file_name.empty() ? part.content : "") + "\n";
                 return LocalReply::of(200, "text/plain", out);
             }},
        };
    }

    fixture::LocalHttpServer server_;
};

// Polls like frames do until the request ends, failing the test after a time limit.
void run_until_done(http::Client& client, const http::Request& request) {
    auto limit = std::chrono::steady_clock::now() + 10s;
    while (!request.is_done()) {
        ASSERT_LT(std::chrono::steady_clock::now(), limit) << "request did not end";
        client.poll();
        std::this_thread::sleep_for(1ms);
    }
}

class ClientTest : public ::testing::Test {
  protected:
    LocalServer server;
    http::Client client;
};

TEST_F(ClientTest, GetAnswersBodyStatusAndFullProgress) {
    auto text = client.get(server.url("/text?p=12345671234567"));
    auto big = client.get(server.url("/big"));
    EXPECT_FALSE(big->is_done());
    run_until_done(client, *text);
    run_until_done(client, *big);
    EXPECT_FALSE(text->is_error());
    EXPECT_EQ(text->status(), 200);
    EXPECT_EQ(text->body(), "안녕 hello");
    EXPECT_EQ(text->header("content-type"), "text/plain");
    EXPECT_EQ(big->body().size(), big_size);
    EXPECT_FLOAT_EQ(big->download_progress(), 1.0f);
    EXPECT_EQ(client.running(), 0u);
}

TEST_F(ClientTest, HeadGivesContentLengthWithoutBody) {
    auto head = client.head(server.url("/big"));
    run_until_done(client, *head);
    EXPECT_FALSE(head->is_error());
    EXPECT_EQ(head->header("Content-Length"), std::to_string(big_size));
    EXPECT_TRUE(head->body().empty());
    EXPECT_EQ(head->header("X-Not-There"), std::nullopt);
}

TEST_F(ClientTest, FormPostKeepsFieldOrderAndRepeatsAndEscapes) {
    auto reply = client.post_form(server.url("/echo"), {{"pw", "a&b=c"},
                                                        {"filenames[]", "clip 1"},
                                                        {"show_todays[]", "20240301"},
                                                        {"filenames[]", "클립"},
                                                        {"show_todays[]", ""}});
    run_until_done(client, *reply);
    ASSERT_FALSE(reply->is_error()) << reply->error();
    EXPECT_EQ(reply->body(),
              "application/x-www-form-urlencoded\n"
              "pw=a%26b%3Dc&filenames%5B%5D=clip%201&show_todays%5B%5D=20240301&"
              "filenames%5B%5D=%ED%81%B4%EB%A6%BD&show_todays%5B%5D=");
}

TEST_F(ClientTest, MultipartSendsFileNameContentTypeAndTextParts) {
    std::string bytes(200000, '\x7f');
    auto reply = client.post_multipart(
        server.url("/upload"),
        {http::Part::text("pw", "secret"),
         http::Part::file("uploaded_file", "clip_1.wuxcr", "text/plain", bytes),
         http::Part::text("filename", "clip_1")});
    run_until_done(client, *reply);
    ASSERT_FALSE(reply->is_error()) << reply->error();
    EXPECT_EQ(reply->body(),
              "filename|||6|clip_1\n"
              "pw|||6|secret\n"
              "uploaded_file|clip_1.wuxcr|text/plain|200000|\n");
    EXPECT_FLOAT_EQ(reply->upload_progress(), 1.0f);

    auto raw = client.post_multipart(server.url("/echo"),
                                     {http::Part::text("pw", "secret"),
                                      http::Part::file("uploaded_file", "a.jpg", "image/jpeg", "j"),
                                      http::Part::text("filename", "clip_1")});
    run_until_done(client, *raw);
    EXPECT_EQ(raw->body().substr(raw->body().find('\n') + 1),
              "pw::;uploaded_file:a.jpg:image/jpeg;filename::;");
    EXPECT_EQ(raw->body().rfind("multipart/form-data; boundary=", 0), 0u);
}

TEST_F(ClientTest, ErrorsAreStatusesFromFourHundredFailuresAndPlaceholders) {
    auto missing = client.get(server.url("/missing"));
    run_until_done(client, *missing);
    EXPECT_TRUE(missing->is_error());
    EXPECT_EQ(missing->status(), 404);
    EXPECT_EQ(missing->body(), "nope");
    EXPECT_FALSE(missing->error().empty());

    LocalServer* gone = new LocalServer;
    std::string closed = gone->url("/text");
    delete gone;
    auto refused = client.get(closed);
    run_until_done(client, *refused);
    EXPECT_TRUE(refused->is_error());
    EXPECT_EQ(refused->status(), 0);
    EXPECT_FALSE(refused->error().empty());

    for (const char* placeholder : {"....", "...", "", "ftp://127.0.0.1/x", "http:///x"}) {
        auto bad = client.post_form(placeholder, {{"pw", "x"}});
        EXPECT_TRUE(bad->is_done()) << placeholder;
        EXPECT_TRUE(bad->is_error()) << placeholder;
        EXPECT_EQ(bad->status(), 0);
    }
    EXPECT_EQ(client.running(), 0u);
}

TEST_F(ClientTest, CancelMidDownloadStopsItAndItReadsAsCancelled) {
    auto slow = client.get(server.url("/slow"));
    auto limit = std::chrono::steady_clock::now() + 10s;
    while (slow->download_progress() <= 0.0f) {
        ASSERT_LT(std::chrono::steady_clock::now(), limit);
        client.poll();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_LT(slow->download_progress(), 1.0f);
    slow->cancel();
    EXPECT_TRUE(slow->is_done());
    EXPECT_TRUE(slow->is_cancelled());
    EXPECT_TRUE(slow->is_error());
    EXPECT_TRUE(slow->body().empty());
    client.poll();
    EXPECT_EQ(client.running(), 0u);
    EXPECT_TRUE(slow->is_cancelled());
    EXPECT_EQ(slow->status(), 0);
}

TEST_F(ClientTest, AnswersOverTheSizeLimitFail) {
    http::ClientOptions options;
    options.max_response_bytes = 1000;
    http::Client small(options);
    auto big = small.get(server.url("/big"));
    run_until_done(small, *big);
    EXPECT_TRUE(big->is_error());
    EXPECT_NE(big->error().find("larger"), std::string::npos);
}

TEST_F(ClientTest, TimeoutsComeFromSettingsAndEndSlowRequests) {
    auto settings = base::Settings::from_json_text(
        R"({"http_total_timeout_ms": 200, "http_connect_timeout_ms": 1000})", "test");
    http::ClientOptions options = http::ClientOptions::from_settings(settings);
    EXPECT_EQ(options.total_timeout, 200ms);
    EXPECT_EQ(options.stall_timeout, 30s);
    http::Client impatient(options);
    auto slow = impatient.get(server.url("/slow"));
    run_until_done(impatient, *slow);
    EXPECT_TRUE(slow->is_error());
    EXPECT_FALSE(slow->is_cancelled());
    EXPECT_THROW(http::ClientOptions::from_settings(
                     base::Settings::from_json_text(R"({"http_stall_timeout_s": -1})", "test")),
                 base::SettingsError);
}

TEST_F(ClientTest, BodiesAndQueriesStayOutOfTheLog) {
    base::LogCapture log;
    auto reply = client.post_form(server.url("/echo?token=hidden-query"), {{"pw", "hidden-pw"}});
    run_until_done(client, *reply);
    auto bad = client.get("....");
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find("hidden"), std::string::npos) << line.text;
    }
    EXPECT_TRUE(log.contains("/echo"));
}

// A component whose routine awaits a request inside the engine's frames.
class Fetcher : public engine::Component {
  public:
    Fetcher(http::Client& client, std::string url) : client_(client), url_(std::move(url)) {}
    std::string result;
    int frames_waited = 0;

    engine::Routine IEnum_fetch() {
        auto reply = client_.get(url_);
        co_await engine::wait_done(*reply);
        result = reply->is_error() ? "error" : reply->body();
    }

  protected:
    void on_start() override { start_routine(IEnum_fetch()); }
    void on_frame() override {
        if (result.empty()) ++frames_waited;
    }

  private:
    http::Client& client_;
    std::string url_;
};

TEST_F(ClientTest, RoutinesAwaitRequestsPolledByTheFrame) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vesk-http-engine-" + std::to_string(::getpid()));
    engine::EngineConfig config;
    config.data_dir = dir / "data";
    config.cache_dir = dir / "cache";
    {
        engine::Engine engine(config);
        engine::HookId hook = http::poll_every_frame(engine, client);
        auto& fetcher = engine.create_object("fetcher").add<Fetcher>(client, server.url("/text"));
        auto limit = std::chrono::steady_clock::now() + 10s;
        while (fetcher.result.empty()) {
            ASSERT_LT(std::chrono::steady_clock::now(), limit) << "routine never resumed";
            engine.tick(1.0 / 60.0);
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_EQ(fetcher.result, "안녕 hello");
        EXPECT_GT(fetcher.frames_waited, 0);
        engine.remove_frame_hook(hook);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
