// The HTTP client against a local test server on 127.0.0.1, driven by polling as the frame does.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"
#include "platform/http/Client.h"
#include "platform/http/Pending.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::chrono_literals;

// Large enough to be far above the 1000-byte limits that some tests set.
constexpr std::size_t kBigSize = 300000;
// 10 MiB in pieces of 1024 bytes is 10240 pieces. With a 20 ms pause for each, the answer takes
// over three minutes, so a test can rely on it still running.
constexpr std::size_t kSlowSize = 10u << 20;

// One part as the test server received it. A file name or content type the client did not send
// stays empty.
struct SentPart {
    std::string name;
    std::string file_name;
    std::string content_type;
    std::string content;
};

// The parts of a multipart/form-data body as a client sends them, in order.
std::vector<SentPart> parts_of(const std::string& content_type, const std::string& body) {
    // Takes everything after "boundary=", so the boundary must be the last parameter of the header
    // and stand without quotes.
    const std::string delimiter =
        "--" + content_type.substr(content_type.find("boundary=") + std::strlen("boundary="));
    std::vector<SentPart> parts;
    // Reads the quoted value of a key in a part's header, or gives an empty string when the key is
    // not there.
    auto quoted = [](const std::string& head, const std::string& key) {
        std::size_t at = head.find(key + "=\"");
        if (at == std::string::npos) return std::string();
        // Steps over the key, the equals sign and the opening quote.
        at += key.size() + 2;
        return head.substr(at, head.find('"', at) - at);
    };
    for (std::size_t at = body.find(delimiter); at != std::string::npos;) {
        // The 2 skips the line break after the delimiter. After the closing delimiter it skips the
        // two dashes instead; no further header follows there, and the loop breaks.
        std::size_t head_start = at + delimiter.size() + 2;
        std::size_t head_end = body.find("\r\n\r\n", head_start);
        std::size_t next = body.find("\r\n" + delimiter, head_end);
        if (head_end == std::string::npos || next == std::string::npos) break;
        const std::string head = body.substr(head_start, head_end - head_start);
        // The space in front of "name" matters: without it the search could match the end of
        // "filename". The content starts 4 characters after the header, past the blank line.
        SentPart part{quoted(head, " name"), quoted(head, "filename"), "",
                      body.substr(head_end + 4, next - head_end - 4)};
        // When this is the last header line, no line break follows it inside head, and the
        // oversized length makes substr run to the end.
        if (std::size_t type = head.find("Content-Type: "); type != std::string::npos)
            part.content_type = head.substr(type + 14, head.find("\r\n", type) - type - 14);
        parts.push_back(std::move(part));
        // Skips the line break, so the next pass starts exactly on the delimiter.
        at = next + 2;
    }
    return parts;
}

// Gives the tests a real HTTP server with fixed routes: short, big, missing and very slow answers,
// and two that describe what the client sent. It must outlive the requests made to it, unless a
// test wants a refused connection.
class LocalServer {
  public:
    LocalServer() {
        using testkit::HttpTestReply;
        using testkit::HttpTestRequest;
        http_.route("/text", [](const HttpTestRequest&) {
            return HttpTestReply::of(200, "text/plain", "안녕 hello");
        });
        http_.route("/big", [](const HttpTestRequest&) {
            return HttpTestReply::of(200, "application/octet-stream", std::string(kBigSize, 'b'));
        });
        http_.route("/missing", [](const HttpTestRequest&) {
            return HttpTestReply::of(404, "text/plain", "nope");
        });
        http_.route("/slow", [this](const HttpTestRequest&) {
            HttpTestReply reply = HttpTestReply::of(200, "application/octet-stream", "");
            reply.piece_count = kSlowSize / 1024;
            reply.piece = std::string(1024, 's');
            reply.pause = 20ms;
            // Called when the client leaves before the last piece. This count lets tests see a
            // transfer closed from the server's side, not just from what the handle claims.
            reply.abandoned = [this] { ++slow_abandoned_; };
            return reply;
        });
        http_.route("/echo", [](const HttpTestRequest& request) {
            std::string body = request.body;
            if (request.content_type.rfind("multipart/form-data", 0) == 0) {
                // The parts' names and file names in the order they arrived.
                body.clear();
                // Lists the parts in the order they were sent, which /upload does not show because
                // it sorts them.
                for (const SentPart& part : parts_of(request.content_type, request.body))
                    body += part.name + ":" + part.file_name + ":" + part.content_type + ";";
            }
            return HttpTestReply::of(200, "text/plain", request.content_type + "\n" + body);
        });
        http_.route("/upload", [](const HttpTestRequest& request) {
            // By field name, as a server's form reader lists them.
            auto parts = parts_of(request.content_type, request.body);
            // The stable sort keeps parts that share a name in the order they came.
            std::stable_sort(parts.begin(), parts.end(),
                             [](const SentPart& a, const SentPart& b) { return a.name < b.name; });
            std::string out;
            // File contents are left out and only their size is given, so a test with a large
            // upload can compare the whole answer as text.
            for (const SentPart& part : parts)
                out += part.name + "|" + part.file_name + "|" + part.content_type + "|" +
                       std::to_string(part.content.size()) + "|" +
                       (part.file_name.empty() ? part.content : "") + "\n";
            return HttpTestReply::of(200, "text/plain", out);
        });
        // A constructor cannot use the ASSERT macros, so the result is kept for the fixture's
        // SetUp to check.
        started_ = http_.start();
    }
    ~LocalServer() { http_.stop(); }
    const ::testing::AssertionResult& started() const { return started_; }
    std::string url(const std::string& path) const { return http_.url(path); }
    // Slow downloads whose client went away while the server was still sending.
    int slow_abandoned() const { return slow_abandoned_; }

  private:
    // Atomic because the server counts here while the test thread reads. Declared before the
    // server, so it is destroyed after it and the hook never writes to a dead counter.
    std::atomic<int> slow_abandoned_{0};
    testkit::HttpTestServer http_;
    ::testing::AssertionResult started_ = ::testing::AssertionFailure();
};

// Polls like frames do until `done` holds, failing the test after a time limit.
template <class Done>
void poll_until(http::Client& client, Done done, const char* what) {
    // A limit in real time, so a request that hangs fails the test instead of blocking the run.
    auto limit = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
        // A failed ASSERT returns from this helper only; the calling test goes on to its next
        // line.
        ASSERT_LT(std::chrono::steady_clock::now(), limit) << what;
        client.poll();
        std::this_thread::sleep_for(1ms);
    }
}

void run_until_done(http::Client& client, const http::Pending& request) {
    poll_until(
        client, [&] { return request.is_done(); }, "request did not end");
}

// Waits (without polling anyone) until the server has noticed `count` slow downloads left.
void expect_abandoned(const LocalServer& server, int count) {
    // Leaving poll out is the point: the close must come from the cancel or the dropped handle
    // itself, not from a later poll. The count covers the server's whole life, so a second
    // abandoned download in one test is awaited with 2.
    auto limit = std::chrono::steady_clock::now() + 10s;
    while (server.slow_abandoned() < count) {
        ASSERT_LT(std::chrono::steady_clock::now(), limit)
            << "the server is still sending: the transfer was not closed";
        std::this_thread::sleep_for(5ms);
    }
}

// A handle is only ever moved, and waiting refuses one that would be gone before the wait.
template <class T>
concept Awaitable = requires(T&& pending) {
    // Forwarding keeps apart a named handle and a temporary, so the two checks below can tell them
    // from each other.
    http::wait(std::forward<T>(pending));
};
static_assert(Awaitable<http::Pending&> && Awaitable<const http::Pending&>);
// The handle owns the transfer. Waiting on a temporary would leave the routine with a handle that
// has already gone.
static_assert(!Awaitable<http::Pending>);
static_assert(!std::is_copy_constructible_v<http::Pending>);
static_assert(std::is_nothrow_move_assignable_v<http::Pending>);

class ClientTest : public ::testing::Test {
  protected:
    // Stops the test here when the server did not start, instead of letting each request fail for
    // an unclear reason.
    void SetUp() override { ASSERT_TRUE(server.started()); }

    // Declared before the client, so the client and its transfers go first while the server still
    // runs.
    LocalServer server;
    http::Client client;
};

TEST_F(ClientTest, GetAnswersBodyStatusAndFullProgress) {
    auto text = client.get(server.url("/text?p=12345671234567"));
    auto big = client.get(server.url("/big"));
    // Nothing has been polled yet, and a request moves on only in poll.
    EXPECT_FALSE(big.is_done());
    // Polling drives all requests of the client, so the big one advances during this wait too.
    run_until_done(client, text);
    run_until_done(client, big);
    EXPECT_FALSE(text.is_error());
    EXPECT_TRUE(text.is_success());
    EXPECT_EQ(text.status(), 200);
    EXPECT_EQ(text.body(), "안녕 hello");
    EXPECT_EQ(text.header("content-type"), "text/plain");
    // The full size shows that a body arriving in several pieces is put together without loss.
    EXPECT_EQ(big.body().size(), kBigSize);
    EXPECT_FLOAT_EQ(big.download_progress(), 1.0f);
    EXPECT_EQ(client.running(), 0u);
}

TEST_F(ClientTest, HeadGivesContentLengthWithoutBody) {
    auto head = client.head(server.url("/big"));
    run_until_done(client, head);
    EXPECT_FALSE(head.is_error());
    // The length the server announces is kept even though a HEAD answer carries no body.
    EXPECT_EQ(head.header("Content-Length"), std::to_string(kBigSize));
    EXPECT_TRUE(head.body().empty());
    // A header that was not sent reads as nullopt, which is different from an empty value.
    EXPECT_EQ(head.header("X-Not-There"), std::nullopt);
}

TEST_F(ClientTest, FormPostKeepsFieldOrderAndRepeatsAndEscapes) {
    auto reply = client.post_form(server.url("/echo"), {{"pw", "a&b=c"},
                                                        {"filenames[]", "clip 1"},
                                                        {"show_todays[]", "20240301"},
                                                        {"filenames[]", "클립"},
                                                        {"show_todays[]", ""}});
    run_until_done(client, reply);
    ASSERT_FALSE(reply.is_error()) << reply.error();
    // The "&" and "=" inside the password become %26 and %3D, or they would split the field. A
    // space is sent as %20 and not as a plus, repeated names stay where they were, and an empty
    // value still sends its name and "=".
    EXPECT_EQ(reply.body(),
              "application/x-www-form-urlencoded\n"
              "pw=a%26b%3Dc&filenames%5B%5D=clip%201&show_todays%5B%5D=20240301&"
              "filenames%5B%5D=%ED%81%B4%EB%A6%BD&show_todays%5B%5D=");
}

TEST_F(ClientTest, MultipartSendsFileNameContentTypeAndTextParts) {
    // Large enough to make the upload progress mean something, and filled with one byte since only
    // the size is compared.
    std::string bytes(200000, '\x7f');
    auto reply = client.post_multipart(
        server.url("/upload"),
        {http::Part::text("pw", "secret"),
         http::Part::file("uploaded_file", "clip_1.wuxcr", "text/plain", bytes),
         http::Part::text("filename", "clip_1")});
    run_until_done(client, reply);
    ASSERT_FALSE(reply.is_error()) << reply.error();
    // Sorted by field name, not by the order of sending. Both text values happen to be 6
    // characters long, and the file's last column is empty because /upload leaves its content out.
    EXPECT_EQ(reply.body(),
              "filename|||6|clip_1\n"
              "pw|||6|secret\n"
              "uploaded_file|clip_1.wuxcr|text/plain|200000|\n");
    EXPECT_FLOAT_EQ(reply.upload_progress(), 1.0f);

    // The same kind of form goes to /echo, which does not sort, to prove that the parts leave in
    // the order given.
    auto raw = client.post_multipart(server.url("/echo"),
                                     {http::Part::text("pw", "secret"),
                                      http::Part::file("uploaded_file", "a.jpg", "image/jpeg", "j"),
                                      http::Part::text("filename", "clip_1")});
    run_until_done(client, raw);
    // Drops the first line, which holds the content type with its boundary.
    EXPECT_EQ(raw.body().substr(raw.body().find('\n') + 1),
              "pw::;uploaded_file:a.jpg:image/jpeg;filename::;");
    EXPECT_EQ(raw.body().rfind("multipart/form-data; boundary=", 0), 0u);
}

TEST_F(ClientTest, ErrorsAreStatusesFromFourHundredFailuresAndPlaceholders) {
    auto missing = client.get(server.url("/missing"));
    run_until_done(client, missing);
    EXPECT_TRUE(missing.is_error());
    EXPECT_FALSE(missing.is_success());
    EXPECT_EQ(missing.status(), 404);
    // An error status still leaves the server's answer readable, unlike a cancel, which empties
    // the body.
    EXPECT_EQ(missing.body(), "nope");
    EXPECT_FALSE(missing.error().empty());

    // A server that ran and was then deleted leaves an address where nothing listens any more, so
    // the connection is refused.
    LocalServer* gone = new LocalServer;
    std::string closed = gone->url("/text");
    delete gone;
    auto refused = client.get(closed);
    run_until_done(client, refused);
    EXPECT_TRUE(refused.is_error());
    EXPECT_FALSE(refused.is_success());
    // No answer came, so there is no status: 0 tells a failed transfer from an HTTP error such as
    // 404.
    EXPECT_EQ(refused.status(), 0);
    EXPECT_FALSE(refused.error().empty());

    // None of these is a usable HTTP address. Such a request is finished as soon as it is made,
    // with no poll, and never counts as running.
    for (const char* placeholder : {"....", "...", "", "ftp://127.0.0.1/x", "http:///x"}) {
        auto bad = client.post_form(placeholder, {{"pw", "x"}});
        EXPECT_TRUE(bad.is_done()) << placeholder;
        EXPECT_TRUE(bad.is_error()) << placeholder;
        EXPECT_FALSE(bad.is_success()) << placeholder;
        EXPECT_EQ(bad.status(), 0);
    }
    EXPECT_EQ(client.running(), 0u);
}

TEST_F(ClientTest, CancelMidDownloadStopsItAndItReadsAsCancelled) {
    auto slow = client.get(server.url("/slow"));
    // Waits for the first data, so that the cancel hits a transfer in full flow and not one still
    // connecting.
    poll_until(
        client, [&] { return slow.download_progress() > 0.0f; }, "no byte arrived");
    EXPECT_LT(slow.download_progress(), 1.0f);
    slow.cancel();
    // Checked before any poll: cancel takes the request out at once.
    EXPECT_EQ(client.running(), 0u);
    EXPECT_TRUE(slow.is_done());
    EXPECT_TRUE(slow.is_cancelled());
    EXPECT_TRUE(slow.is_error());
    EXPECT_FALSE(slow.is_success());
    // What had arrived is thrown away, so a part of an answer cannot be taken for a whole one.
    EXPECT_TRUE(slow.body().empty());
    // A later poll must not turn the cancelled request into some other result.
    client.poll();
    EXPECT_TRUE(slow.is_cancelled());
    EXPECT_EQ(slow.status(), 0);
    expect_abandoned(server, 1);
}

TEST_F(ClientTest, TheTransferEndsWithItsHandleAndMovesWithIt) {
    {
        auto slow = client.get(server.url("/slow"));
        poll_until(
            client, [&] { return slow.download_progress() > 0.0f; }, "no byte arrived");
    }
    // The handle went out of scope just above, and its end alone has to stop the transfer.
    EXPECT_EQ(client.running(), 0u) << "a dropped handle leaves its transfer running";
    expect_abandoned(server, 1);

    // Moved, the request runs on in its new handle; the old one reads as no request.
    auto first = client.get(server.url("/slow"));
    http::Pending kept = std::move(first);
    EXPECT_FALSE(first);
    EXPECT_TRUE(first.is_done());
    EXPECT_TRUE(first.is_cancelled());
    // Cancelling or resetting the emptied handle must not reach the request that moved away, so
    // one is still running afterwards.
    first.cancel();
    first.reset();
    EXPECT_EQ(client.running(), 1u);
    poll_until(
        client, [&] { return kept.download_progress() > 0.0f; }, "moved request stalled");
    EXPECT_FALSE(kept.is_done());

    // Another request in the same handle ends the one it held.
    kept = client.get(server.url("/text"));
    // Still one: the new request has come in and the one held before is out.
    EXPECT_EQ(client.running(), 1u);
    // 2 because the server also counted the download dropped at the top of this test.
    expect_abandoned(server, 2);
    run_until_done(client, kept);
    EXPECT_EQ(kept.body(), "안녕 hello");

    kept = client.get(server.url("/slow"));
    kept.reset();
    EXPECT_FALSE(kept);
    EXPECT_EQ(client.running(), 0u);
}

TEST_F(ClientTest, AHandleThatOutlivesItsClientReadsAsFailed) {
    // Held by a pointer so that the test can destroy the client while both handles are still
    // alive.
    auto own = std::make_unique<http::Client>();
    auto slow = own->get(server.url("/slow"));
    auto done = own->get(server.url("/text"));
    // Ends one request before the client goes, so that a finished and an unfinished one can be
    // compared.
    run_until_done(*own, done);
    own.reset();
    EXPECT_TRUE(slow.is_done());
    EXPECT_TRUE(slow.is_error());
    // The user did not cancel, so the reason reads as an error of its own.
    EXPECT_FALSE(slow.is_cancelled());
    EXPECT_EQ(slow.error(), "client closed");
    // A finished answer belongs to its handle and stays readable without the client.
    EXPECT_EQ(done.body(), "안녕 hello");
    // The request has already ended, so a cancel now must not change how it ended.
    slow.cancel();
    EXPECT_FALSE(slow.is_cancelled());
}

TEST_F(ClientTest, AnswersOverTheSizeLimitFail) {
    http::ClientOptions options;
    // The /big answer has 300000 bytes, far over this limit.
    options.max_response_bytes = 1000;
    http::Client small(options);
    auto big = small.get(server.url("/big"));
    run_until_done(small, big);
    EXPECT_TRUE(big.is_error());
    EXPECT_NE(big.error().find("larger"), std::string::npos);
}

TEST_F(ClientTest, ADownloadGoesToItsFileAsItArrivesAndNotIntoMemory) {
    testkit::TempFolder dir;
    const auto file = dir.path() / "big.part";
    // The temporary stream is closed at the end of this statement, so the old text is on disk
    // before the download starts. The final comparison shows that it was replaced and not added
    // to.
    std::ofstream(file) << "an older file of that name";
    auto big = client.download(server.url("/big"), file);
    float last = 0.0f;
    poll_until(
        client,
        [&] {
            // Looked at on each round of polling, so a single step backwards fails the test.
            EXPECT_GE(big.download_progress(), last) << "progress never goes back";
            last = big.download_progress();
            return big.is_done();
        },
        "download did not end");
    ASSERT_FALSE(big.is_error()) << big.error();
    EXPECT_EQ(big.status(), 200);
    EXPECT_FLOAT_EQ(big.download_progress(), 1.0f);
    // The data went to the file alone, which keeps a large download out of memory.
    EXPECT_TRUE(big.body().empty());
    EXPECT_EQ(testkit::read_all(file), std::string(kBigSize, 'b'));
    EXPECT_EQ(client.running(), 0u);
}

TEST_F(ClientTest, AFailedRefusedOrCancelledDownloadLeavesNoFile) {
    testkit::TempFolder dir;
    const auto file = dir.path() / "x.part";
    struct Case {
        const char* why;
        std::string url;
    };
    // Three different ends: an answer with an error status, a connection nobody accepts, and an
    // address that is refused before any transfer begins.
    for (const Case& c :
         {Case{"error status", server.url("/missing")},
          Case{"no server", "http://127.0.0.1:1/none"}, Case{"placeholder address", "...."}}) {
        SCOPED_TRACE(c.why);
        auto failed = client.download(c.url, file);
        run_until_done(client, failed);
        EXPECT_TRUE(failed.is_error());
        EXPECT_FALSE(std::filesystem::exists(file));
    }

    auto slow = client.download(server.url("/slow"), file);
    poll_until(
        client, [&] { return slow.download_progress() > 0.0f; }, "no byte arrived");
    // The file is there while the data comes in, so its absence after the cancel means it was
    // removed and not that it was never made.
    EXPECT_TRUE(std::filesystem::exists(file));
    slow.cancel();
    EXPECT_TRUE(slow.is_cancelled());
    EXPECT_FALSE(std::filesystem::exists(file)) << "a cancel removes the part";
    expect_abandoned(server, 1);

    {
        // The inner scope ends the handle without a call to cancel, which must clean up in the
        // same way.
        auto dropped = client.download(server.url("/slow"), file);
        poll_until(
            client, [&] { return dropped.download_progress() > 0.0f; }, "no byte arrived");
    }
    EXPECT_FALSE(std::filesystem::exists(file)) << "so does dropping the handle";

    auto nowhere = client.download(server.url("/big"), dir.path() / "no/such/folder/x.part");
    // The file is opened when the request is made, so a missing folder shows at once, without a
    // poll.
    EXPECT_TRUE(nowhere.is_done());
    EXPECT_TRUE(nowhere.is_error());
    EXPECT_NE(nowhere.error().find("cannot create"), std::string::npos);

    http::ClientOptions options;
    // Downloads have a limit of their own, apart from the one on answers kept in memory.
    options.max_download_bytes = 1000;
    http::Client small(options);
    auto big = small.download(server.url("/big"), file);
    run_until_done(small, big);
    EXPECT_TRUE(big.is_error());
    EXPECT_NE(big.error().find("larger"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(file));
    // Reads the same limit from the settings, to show that the key reaches the option.
    EXPECT_EQ(http::ClientOptions::from_settings(
                  base::Settings::from_json_text(R"({"http_max_download_bytes": 5})", "test"))
                  .max_download_bytes,
              5u);
}

TEST_F(ClientTest, TimeoutsComeFromSettingsAndEndSlowRequests) {
    auto settings = base::Settings::from_json_text(
        R"({"http_total_timeout_ms": 200, "http_connect_timeout_ms": 1000})", "test");
    http::ClientOptions options = http::ClientOptions::from_settings(settings);
    // The /slow answer would take minutes, so 200 ms is sure to run out first.
    EXPECT_EQ(options.total_timeout, 200ms);
    // The settings did not name this one, so it keeps its default.
    EXPECT_EQ(options.stall_timeout, 30s);
    http::Client impatient(options);
    auto slow = impatient.get(server.url("/slow"));
    run_until_done(impatient, slow);
    EXPECT_TRUE(slow.is_error());
    // Running out of time is a failure and must not look like a cancel by the caller.
    EXPECT_FALSE(slow.is_cancelled());
    // A negative time is refused when the settings are read, before any client exists.
    EXPECT_THROW(http::ClientOptions::from_settings(
                     base::Settings::from_json_text(R"({"http_stall_timeout_s": -1})", "test")),
                 base::SettingsError);
}

TEST_F(ClientTest, BodiesAndQueriesStayOutOfTheLog) {
    // Captures from before the first request, so lines written when it starts are searched as
    // well.
    base::LogCapture log;
    // The query and the form body both contain the word "hidden", so one search finds a leak from
    // either.
    auto reply = client.post_form(server.url("/echo?token=hidden-query"), {{"pw", "hidden-pw"}});
    run_until_done(client, reply);
    auto bad = client.get("....");
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find("hidden"), std::string::npos) << line.text;
    }
    // The path may be logged. Finding it also proves that the request left lines to search, so the
    // loop above did not pass on an empty log.
    EXPECT_TRUE(log.contains("/echo"));
}

// ---- the engine's client --------------------------------------------------------------------

// Outlives the components that write it, so a test can see what ran after they are gone.
struct Journal {
    int started = 0;
    int resumed = 0;  // code after the wait ran
    // Above zero once data has come in, which tells a test that the download is under way.
    float progress = 0.0f;
    // The body or the error text. It stays empty when the code after the wait never ran.
    std::string result;
};

// Awaits a request in a routine: the handle is a local of the routine, or a member.
class Fetcher : public engine::Component {
  public:
    // Only a reference to the journal is kept, so the journal must live as long as the component
    // runs.
    Fetcher(Journal& journal, std::string url, bool as_member)
        : journal_(journal), url_(std::move(url)), as_member_(as_member) {}

    engine::Routine IEnum_fetch_local() {
        // The handle lives inside the suspended routine. When the engine drops the routine, this
        // local is destroyed with it and the transfer ends.
        http::Pending reply = http::client(engine()).get(url_);
        ++journal_.started;
        // Looks once per frame instead of using http::wait, so that the progress can be noted on
        // the way.
        while (!reply.is_done()) {
            journal_.progress = reply.download_progress();
            co_await engine::next_frame();
        }
        ++journal_.resumed;
        journal_.result = reply.is_error() ? reply.error() : reply.body();
    }

    engine::Routine IEnum_fetch_member() {
        download_ = http::client(engine()).get(url_);
        ++journal_.started;
        // Takes the member by name, so the handle stays in the component while the routine sleeps.
        co_await http::wait(download_);
        ++journal_.resumed;
        journal_.result = download_.is_error() ? download_.error() : download_.body();
    }

  protected:
    void on_start() override {
        start_routine(as_member_ ? IEnum_fetch_member() : IEnum_fetch_local());
    }
    // Notes the progress for the member form, whose routine sleeps in the wait. In the local form
    // the member holds no request, and this does nothing.
    void on_frame() override {
        if (download_) journal_.progress = download_.download_progress();
    }

  private:
    Journal& journal_;
    std::string url_;
    bool as_member_;
    http::Pending download_;
};

class EngineClientTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(server.started()); }

    // Declared before the server and used by config, so the folder remains until the test's
    // engines are gone.
    testkit::TempFolder dir;
    LocalServer server;

    // Puts data and cache in the temporary folder, so tests leave nothing behind and do not share
    // state through files.
    engine::EngineConfig config(std::string_view settings = "{}") const {
        engine::EngineConfig made;
        made.data_dir = dir.path() / "data";
        made.cache_dir = dir.path() / "cache";
        made.settings = base::Settings::from_json_text(settings, "test");
        return made;
    }
};

// Ticks (as the app's frames do, which poll the engine's client) until `done` holds.
template <class Done>
void tick_until(engine::Engine& engine, Done done, const char* what) {
    auto limit = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
        ASSERT_LT(std::chrono::steady_clock::now(), limit) << what;
        // Each tick counts as a sixtieth of a second for the engine, however little real time has
        // passed. The short sleep below gives the network real time to deliver.
        engine.tick(1.0 / 60.0);
        std::this_thread::sleep_for(1ms);
    }
}

TEST_F(EngineClientTest, RoutinesAwaitRequestsThatTheFramesPollWithTheEnginesOptions) {
    // Both ways of holding the handle must give the same results.
    for (bool as_member : {false, true}) {
        SCOPED_TRACE(as_member ? "handle a member" : "handle a routine local");
        // The limit lies between the two answers: /text fits and /big does not. The error that
        // names 1000 bytes shows that the engine's client took its options from these settings.
        engine::Engine engine(config(R"({"http_max_response_bytes": 1000})"));
        Journal text, big;
        engine.create_object("text").add<Fetcher>(text, server.url("/text"), as_member);
        engine.create_object("big").add<Fetcher>(big, server.url("/big"), as_member);
        // Counts the routines that got past their wait, so a failed request ends the loop just as
        // a good one does.
        tick_until(
            engine, [&] { return text.resumed + big.resumed == 2; }, "no answer");
        EXPECT_EQ(text.result, "안녕 hello");
        EXPECT_NE(big.result.find("larger than 1000 bytes"), std::string::npos) << big.result;
        EXPECT_EQ(http::client(engine).running(), 0u);
    }
    // The engine's client reads its options from the settings, so asking for it with a bad value
    // throws.
    EXPECT_THROW(engine::Engine(config(R"({"http_max_redirects": -2})")).local<http::Client>(),
                 base::SettingsError);
}

// The owner of a running download goes (its object destroyed at once or at the end of the
// frame, or its scene left): the transfer is closed and nothing after the wait runs.
TEST_F(EngineClientTest, TheOwnersEndCancelsItsDownloadAndRunsNothingAfterTheWait) {
    enum class End { destroy_now, destroy_at_frame_end, leave_scene };
    const struct {
        const char* name;
        bool as_member;
        End end;
    } cases[] = {
        {"local, destroyed at once", false, End::destroy_now},
        {"member, destroyed at once", true, End::destroy_now},
        {"local, destroyed at the frame's end", false, End::destroy_at_frame_end},
        {"member, destroyed at the frame's end", true, End::destroy_at_frame_end},
        {"local, scene left", false, End::leave_scene},
        {"member, scene left", true, End::leave_scene},
    };
    // Adds up over all cases, because they share the fixture's server and its count is never
    // reset.
    int abandoned = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case, so no object, routine or request is carried over.
        engine::Engine engine(config());
        Journal journal;
        engine.register_scene("download", [&](engine::Engine& e) {
            e.create_object("owner").add<Fetcher>(journal, server.url("/slow"), c.as_member);
        });
        engine.register_scene("elsewhere", [](engine::Engine&) {});
        engine.load_scene("download");
        // Ends only after data has arrived, so each case cuts off a real transfer and not one that
        // had yet to begin.
        tick_until(
            engine, [&] { return journal.progress > 0.0f; }, "no byte arrived");
        ASSERT_EQ(journal.started, 1);
        EXPECT_EQ(http::client(engine).running(), 1u);

        switch (c.end) {
            case End::destroy_now:
                engine.destroy_immediate(*engine.find("owner"));
                break;
            case End::destroy_at_frame_end:
                // Only marks the object; it goes when the next frame ends, which is why a tick
                // follows the switch.
                engine.destroy(*engine.find("owner"));
                break;
            case End::leave_scene:
                // The owner is not kept across loads, so leaving its scene destroys it.
                engine.load_scene("elsewhere");
                break;
        }
        engine.tick(1.0 / 60.0);
        EXPECT_EQ(engine.find("owner"), nullptr);
        EXPECT_EQ(http::client(engine).running(), 0u) << "the transfer outlived its owner";
        // The server has to notice the close too, one more with each case.
        expect_abandoned(server, ++abandoned);
        // Gives a routine that was wrongly left alive ten chances to resume before the journal is
        // checked.
        for (int frame = 0; frame < 10; ++frame) {
            engine.tick(1.0 / 60.0);
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_EQ(journal.resumed, 0) << "code after the wait ran for an owner that is gone";
        EXPECT_TRUE(journal.result.empty());
    }
}

}  // namespace
