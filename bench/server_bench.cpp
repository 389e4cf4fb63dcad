// The makers' server's request handling without sockets: the clip content list as the phones
// ask for it, a file of the public tree, and the pieces in front of both (form and path checks).
// The comparison over HTTP with nginx is bench/server_vs_nginx.sh.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "server/FormFields.h"
#include "server/PathCheck.h"
#include "server/RequestHandler.h"
#include "server/Sites.h"

namespace {

namespace fs = std::filesystem;
// Given to the handler's settings and sent in the forms, so the two must stay the same.
constexpr const char* kBenchPw = "bench-pw";

// A data root with the seed's clip rows and one thumbnail; removed at exit.
struct BenchRoot {
    // Builds the root in the order its parts need: an empty folder, the sites over it, the rows
    // and the thumbnail, and last the handler, which is made from the sites.
    BenchRoot() {
        path = fs::temp_directory_path() / ("vesk-server-bench-" + std::to_string(::getpid()));
        fs::remove_all(path);
        sites = std::make_unique<server::SiteSet>(path);
        std::ifstream in(fs::path(VESK_ASSETS_DIR) / "seed/clips/contentList_kor.json");
        std::stringstream text;
        text << in.rdbuf();
        auto& clips = *sites->by_folder("main/vesk_chinese_test").contents();
        for (const auto& element : nlohmann::json::parse(text.str())) {
            server::ContentTable::Row row;
            // Each value in the seed file has to be a JSON string; get<std::string>() throws on a
            // number or null.
            for (const auto& [key, value] : element.items())
                row[key] = value.get<std::string>();
            clips.insert(row);
        }
        fs::path thumbs = sites->by_folder("main/vesk_chinese_test").public_dir() / "thumbs";
        fs::create_directories(thumbs);
        std::ofstream(thumbs / "hls01.jpg") << std::string(12000, 'j');
        handler = std::make_unique<server::RequestHandler>(
            *sites, server::HandlerSettings{kBenchPw, {}, {}, "1", {}, {}, {}});
    }
    // Takes things down in reverse: the handler before the sites it was made from, and the folder
    // once neither exists.
    ~BenchRoot() {
        handler.reset();
        sites.reset();
        fs::remove_all(path);
    }
    fs::path path;
    std::unique_ptr<server::SiteSet> sites;
    std::unique_ptr<server::RequestHandler> handler;
};

// Built at the first call and shared by the benchmarks that call it. A run filtered down to
// BM_FormAndPath never builds it.
BenchRoot& root() {
    static BenchRoot shared;
    return shared;
}

void BM_ClipList(benchmark::State& state) {
    server::Request request;
    request.method = "POST";
    request.path = "/wuxlor/vesk_chinese_test/get_vesk_content_list.php";
    request.content_type = "application/x-www-form-urlencoded";
    request.body = std::string("pw=") + kBenchPw;
    request.query.add("p", "12345671234567");
    std::size_t bytes = 0;
    for (auto _ : state) {
        server::Response response = root().handler->handle(request);
        // Adds up the body sizes over all iterations, from which the library reports bytes per
        // second. The body must be set, as it is dereferenced here.
        bytes += response.body->size();
        benchmark::DoNotOptimize(response);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_ClipList);

void BM_PublicFile(benchmark::State& state) {
    server::Request request;
    request.method = "GET";
    // The address has no "public" in it: it stands for the thumbnail BenchRoot wrote to
    // thumbs/hls01.jpg under the site's public_dir().
    request.path = "/wuxlor/vesk_chinese_test/thumbs/hls01.jpg";
    for (auto _ : state) {
        server::Response response = root().handler->handle(request);
        benchmark::DoNotOptimize(response.file);
    }
}
BENCHMARK(BM_PublicFile);

void BM_FormAndPath(benchmark::State& state) {
    // %5B%5D is the encoded form of [], so the form repeats filenames[] and show_todays[]: hls01
    // goes with 20240301 and hls02 with an empty date.
    const std::string form = std::string("pw=") + kBenchPw +
                             "&filenames%5B%5D=hls01&show_todays%5B%5D=20240301&"
                             "filenames%5B%5D=hls02&show_todays%5B%5D=";
    for (auto _ : state) {
        auto fields = server::FormFields::parse_urlencoded(form);
        auto parts = server::split_safe_path("wuxlor/vesk_chinese_test/contents/hls01.wuxcr");
        benchmark::DoNotOptimize(fields);
        benchmark::DoNotOptimize(parts);
    }
}
BENCHMARK(BM_FormAndPath);

}  // namespace

BENCHMARK_MAIN();
