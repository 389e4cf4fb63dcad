// Load driver for a running makers' server: first registers the rows it works on, then sends
// a fixed number of mixed reads and writes (content lists, files, checks, updates, dates,
// transforms, marks, registrations, uploads, error reports) from many keep-alive connections at
// once, and counts every request that failed or was answered other than as expected.
//   bench_server_load PORT PW ADMIN_TOKEN [REQUESTS] [CONNECTIONS]
// Prints a summary; exits 1 when any request failed.
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "platform/http/Client.h"
#include "tests/support/BlockingHttp.h"

namespace {

// The codes load_000 to load_199. prepare() registers them all before the load, and the operations
// pick among them.
constexpr int kClipRows = 200;
// The longest one request may take before it counts as failed.
constexpr std::chrono::seconds kReplyDeadline{30};
// Must not exceed kClipRows, because prepare() adds the adverts inside its loop over the clip
// rows.
constexpr int kAdvertRows = 20;
constexpr const char* kClips = "/wuxlor/vesk_chinese_test/";
// New clips are registered at this site during the load, so the lists read from kClips do not get
// longer as the run goes on.
constexpr const char* kGrowing = "/wuxlor/vesk_chinese_jp/";
constexpr const char* kAdverts = "/wuxlor/peltamor_vidad/";

// The values index kOpNames, kOpWeights and the counters in main, so a new operation needs a name
// and a weight at the same position, and a case in send(). op_count has to stay last. An array
// with an entry too few still compiles and ends in an empty name or a weight of 0.
enum Op {
    clip_list,
    clip_list_by_date,
    advert_list,
    thumbnail,
    check_db,
    update_clip,
    set_dates,
    transform,
    test_mark,
    register_clip,
    upload,
    update_advert,
    error_report,
    op_count
};
constexpr std::array<std::string_view, op_count> kOpNames{
    "clip list",   "clip list by date", "advert list", "thumbnail", "check_db",
    "update clip", "set dates",         "transform",   "test mark", "register clip",
    "upload",      "update advert",     "error report"};
// Out of 100 requests.
constexpr std::array<int, op_count> kOpWeights{35, 10, 10, 10, 5, 8, 5, 4, 3, 3, 3, 2, 2};

// The defaults for requests and connections hold when the command line leaves them out. Workers
// keep a reference to this object, so it must outlive them.
struct Options {
    int port = 0;
    std::string pw;
    std::string token;
    long requests = 100000;
    int connections = 50;
};

std::string clip_code(int i) {
    return fmt::format("load_{:03}", i);
}

// One simulated phone, with its own client and random numbers. Each load thread makes its own, so
// nothing in here needs a lock.
class Worker {
  public:
    Worker(const Options& options, unsigned seed)
        : options_(options), client_(options.port, kReplyDeadline), random_(seed), seed_(seed) {}

    // Sends one request of `op`; true when it was answered as expected.
    bool send(Op op) {
        const std::string pw = options_.pw;
        const std::string token = options_.token;
        const std::string code = clip_code(pick(kClipRows));
        // Days stop at 28 so that the date exists in every month: picks of 1 and 4 give 20250205.
        const std::string date = fmt::format("2025{:02}{:02}", 1 + pick(12), 1 + pick(28));
        switch (op) {
            case clip_list:
                return form(std::string(kClips) + "get_vesk_content_list.php", {{"pw", pw}}, "[");
            case clip_list_by_date:
                return form(std::string(kClips) + "get_vesk_content_list_by_showToday.php",
                            {{"pw", pw}}, "[");
            case advert_list:
                return get(std::string(kAdverts) + "get_content_list.php", "[");
            case thumbnail:
                // Picks among the first ten codes, the ones prepare() uploads a thumbnail for.
                return get(std::string(kClips) + "thumbs/" + clip_code(pick(10)) + ".jpg", "");
            case check_db:
                return form(std::string(kClips) + "check_db.php", {{"filename", code}, {"pw", pw}},
                            "good, we have one file.");
            case update_clip:
                return form(
                    std::string(kClips) + "update_content.php",
                    {{"filename", code},
                     {"level", std::to_string(1 + pick(3))},
                     {"sentence_count", std::to_string(3 + pick(20))},
                     {"raw_subtitles", "제목♨드라마/欢乐颂_1/a, b♨https://x♨2:x♨a/b/c♨1:24"},
                     {"update_date", date},
                     {"pw", pw},
                     {"etc", ""},
                     {"admin_token", token}},
                    "db add success");
            case set_dates:
                // Sends two filename and date pairs, the first with an empty date. Both may name
                // the same row. The empty expected text matches any body, so the status alone
                // decides.
                return form(std::string(kClips) + "set_show_todays.php",
                            {{"pw", pw},
                             {"filenames[]", code},
                             {"show_todays[]", ""},
                             {"filenames[]", clip_code(pick(kClipRows))},
                             {"show_todays[]", date},
                             {"admin_token", token}},
                            "");
            case transform:
                return form(std::string(kClips) + "update_screen_transform.php",
                            {{"filenames[]", code},
                             {"transform", fmt::format("0/{}/720/405", pick(300))},
                             {"pw", pw},
                             {"admin_token", token}},
                            "1");
            case test_mark:
                // Marks or unmarks with equal chance, whatever the row's state is. Either way the
                // answer has to contain 1, so a repeated mark must be answered like a first one.
                return form(std::string(kClips) +
                                (pick(2) ? "Make_tesContent.php" : "unmake_testContent.php"),
                            {{"filename", code}, {"pw", pw}, {"admin_token", token}}, "1");
            case register_clip:
                return form(std::string(kGrowing) + "register_new_content.php",
                            {{"filename", fmt::format("grow_{}_{}", seed_, ++registered_)},
                             {"level", "1"},
                             {"sentence_count", "5"},
                             {"raw_subtitles", "x♨1:00"},
                             {"upload_date", date},
                             {"pw", pw},
                             {"etc", ""},
                             {"admin_token", token}},
                            "db add success");
            case upload:
                // Uploads under the ten names that the thumbnail operation reads, so reads and
                // writes of the same files meet during the load.
                return upload_thumbnail(clip_code(pick(10)));
            case update_advert:
                return form(std::string(kAdverts) + "update_content.php",
                            {{"filename", fmt::format("ad_load_{}", pick(kAdvertRows))},
                             {"name", "광고"},
                             {"update_date", date},
                             {"bytes", std::to_string(pick(100000))},
                             {"admin_token", token}},
                            "db add success");
            case error_report:
                return form(std::string(kClips) + "update_error_report.php",
                            {{"filename", code}, {"pw", pw}}, "reported");
            case op_count:
                break;
        }
        return false;
    }

    // Draws 0 to 99 and takes off each weight in turn until the rest fits. A roll of 47 leaves 12
    // after the clip list's 35 and 2 after the next 10, which is below the advert list's 10, so it
    // picks advert_list.
    Op next_op() {
        int roll = pick(100);
        for (int op = 0; op < op_count; ++op) {
            if (roll < kOpWeights[static_cast<std::size_t>(op)]) return static_cast<Op>(op);
            roll -= kOpWeights[static_cast<std::size_t>(op)];
        }
        // Not reached while the weights add up to 100. With a smaller sum, the rolls left over
        // would become clip lists.
        return clip_list;
    }

    // Before the load: the rows and thumbnails the requests work on.
    bool prepare(int from, int to) {
        // Covers `from` up to but not including `to`, and gives up at the first request that
        // fails. The first ten rows also get a thumbnail and the first kAdvertRows an advert.
        for (int i = from; i < to; ++i) {
            if (!form(std::string(kClips) + "register_new_content.php",
                      {{"filename", clip_code(i)},
                       {"level", "1"},
                       {"sentence_count", "5"},
                       {"raw_subtitles", "x♨1:00"},
                       {"upload_date", "20250101"},
                       {"pw", options_.pw},
                       {"etc", ""},
                       {"admin_token", options_.token}},
                      "db add success"))
                return false;
            if (i < 10 && !upload_thumbnail(clip_code(i))) return false;
            if (i < kAdvertRows && !form(std::string(kAdverts) + "add_content.php",
                                         {{"bytes", "1"},
                                          {"filename", fmt::format("ad_load_{}", i)},
                                          {"name", "n"},
                                          {"upload_date", "20250101"},
                                          {"admin_token", options_.token}},
                                         "db add success"))
                return false;
        }
        return true;
    }

  private:
    bool upload_thumbnail(const std::string& code) {
        // The content is 2,000 to 3,999 filler bytes, so the file's size changes from one upload
        // to the next. Success is judged by the status alone.
        auto reply =
            client_.post_multipart(std::string(kClips) + "file_uploader.php",
                                   {http::Part::text("admin_token", options_.token),
                                    http::Part::file("file", code + ".jpg", "content_thumb_wuxlor",
                                                     std::string(2000 + pick(2000), 'j'))});
        return reply && reply->status == 200;
    }

    // A number from 0 to below - 1, so `below` must be at least 1.
    int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }

    // Counts as answered when a reply came, its status is 200 and the expected text stands
    // anywhere in the body. The fields are a list and not a map because set_dates sends the same
    // names twice.
    bool form(const std::string& path, const std::vector<http::FormField>& fields,
              std::string_view expected) {
        auto reply = client_.post(path, fields);
        return reply && reply->status == 200 && reply->body.find(expected) != std::string::npos;
    }
    bool get(const std::string& path, std::string_view expected) {
        auto reply = client_.get(path);
        return reply && reply->status == 200 && reply->body.find(expected) != std::string::npos;
    }

    const Options& options_;
    testkit::BlockingHttp client_;
    std::mt19937 random_;
    // New codes are this worker's own: a code registers once.
    unsigned seed_;
    long registered_ = 0;
};

// Accepts a whole positive number and nothing else: "12x", "0", "-5", an empty text and a value
// too large for a long are all refused.
bool parse_number(const char* text, long& out) {
    std::string_view view = text;
    auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), out);
    return error == std::errc() && end == view.data() + view.size() && out > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    long port = 0;
    long connections = options.connections;
    if (argc < 4 || !parse_number(argv[1], port) ||
        (argc > 4 && !parse_number(argv[4], options.requests)) ||
        (argc > 5 && !parse_number(argv[5], connections))) {
        std::fprintf(stderr,
                     "usage: bench_server_load PORT PW ADMIN_TOKEN [REQUESTS] [CONNECTIONS]\n");
        return 2;
    }
    options.port = static_cast<int>(port);
    options.pw = argv[2];
    options.token = argv[3];
    options.connections = static_cast<int>(connections);

    {
        // The block ends the setup worker, and its client with it, before the clock starts and the
        // load's own connections open.
        Worker setup(options, 1);
        if (!setup.prepare(0, kClipRows)) {
            std::fprintf(stderr, "the rows to work on could not be registered\n");
            return 1;
        }
    }

    // All the threads count into these two arrays, hence the atomics; the empty braces start every
    // counter at 0.
    std::array<std::atomic<long>, op_count> sent{};
    std::array<std::atomic<long>, op_count> failed{};
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int t = 0; t < options.connections; ++t) {
        // Spreads the remainder over the first threads so that the shares add up exactly: 1,003
        // requests over 50 connections give 21 to the first three and 20 to the other 47.
        long share = options.requests / options.connections +
                     (t < options.requests % options.connections ? 1 : 0);
        // `t` and `share` are copied because they change or end with each turn of the loop. The
        // rest is captured by reference and lives until the threads are joined.
        threads.emplace_back([&, t, share] {
            Worker worker(options, 1000u + static_cast<unsigned>(t));
            for (long i = 0; i < share; ++i) {
                Op op = worker.next_op();
                // Counted before sending, so the number sent includes the failed ones.
                ++sent[op];
                if (!worker.send(op)) ++failed[op];
            }
        });
    }
    // The totals below are read after every thread has ended, so no count can still change.
    for (std::thread& thread : threads)
        thread.join();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    long total = 0;
    long errors = 0;
    for (int op = 0; op < op_count; ++op) {
        total += sent[op];
        errors += failed[op];
        std::printf("  %-18s %7ld sent %5ld failed\n", std::string(kOpNames[op]).c_str(),
                    sent[op].load(), failed[op].load());
    }
    std::printf("%ld requests at %d connections in %.1f s (%.0f requests/s), %ld errors\n", total,
                options.connections, seconds, total / seconds, errors);
    // One failed request is enough for exit code 1, so a script can rely on it without reading the
    // table.
    return errors == 0 ? 0 : 1;
}
