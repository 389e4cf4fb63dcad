// Fuzzes the makers' server's request handling without sockets: the form readers (url-encoded, and
// multipart read in pieces of every size), the range reader, the path and name checks, and whole
// requests through the handler over a scratch data root, writes and uploads included. The first
// byte chooses the method and how the body is sent; the rest is "target\ncontent-type\nbody" (the
// content type line only when chosen). Nothing may crash or throw, and bad input is answered as
// such: a handled request always gets one of the statuses the server uses for it, never 500 (which
// only a failing disk may cause).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Log.h"
#include "platform/zip/Unzip.h"
#include "server/ByteRange.h"
#include "server/FormFields.h"
#include "server/MultipartReader.h"
#include "server/PathCheck.h"
#include "server/RequestForm.h"
#include "server/RequestHandler.h"
#include "server/Sites.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kMethods[] = {"GET", "POST", "HEAD", "PUT"};
constexpr const char* kBoundary = "fuzzb";

struct Root {
    Root() {
        base::set_log_min_level(base::LogLevel::error);
        path = fs::temp_directory_path() / ("vesk-server-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(path);
        sites = std::make_unique<server::SiteSet>(path);
        auto& clips = *sites->by_folder("main/vesk_chinese_test").contents();
        clips.insert({{"filename", "clip_a"}, {"show_today", "20240101"}});
        clips.insert({{"filename", "clip_b"}});
        sites->by_folder("main/peltamor_vidad").contents()->insert({{"filename", "ad_a"}});
        server::HandlerSettings settings{"fuzz-pw", "fuzz-token", "fuzz-zip", "1", {}, {}, {}};
        settings.uploads = {4096, 4096, 16384, 65536, 64};
        handler = std::make_unique<server::RequestHandler>(*sites, settings);
    }
    ~Root() {
        handler.reset();
        sites.reset();
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
    std::unique_ptr<server::SiteSet> sites;
    std::unique_ptr<server::RequestHandler> handler;
};

Root& root() {
    static Root shared;
    return shared;
}

// Writes down every head, piece kBoundary aside, and end the reader hands on.
class RecordingSink : public server::MultipartSink {
  public:
    std::optional<server::Response> begin_part(const server::PartHead& head) override {
        record +=
            "[" + head.name + "|" + head.file_name.value_or("-") + "|" + head.content_type + "]";
        return std::nullopt;
    }
    std::optional<server::Response> part_data(std::string_view piece) override {
        record += piece;
        return std::nullopt;
    }
    std::optional<server::Response> end_part() override {
        record += "[end]";
        return std::nullopt;
    }
    std::string record;
};

std::string multipart_parts(std::string_view body, std::size_t piece) {
    RecordingSink sink;
    server::MultipartReader reader(kBoundary, sink);
    for (std::size_t at = 0; at < body.size(); at += piece)
        if (reader.feed(body.substr(at, piece))) return sink.record + "[malformed]";
    return sink.record + (reader.finish() ? "[unfinished]" : "[done]");
}

std::string_view next_line(std::string_view& rest) {
    std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return line;
}

void check_pieces(std::string_view text) {
    if (auto parts = server::split_safe_path(text))
        for (const std::string& part : *parts)
            if (!server::is_safe_name(part)) std::abort();
    std::string_view base = server::base_name(text);
    if (base.find_first_of("/\\") != std::string_view::npos) std::abort();
    if (zipfile::is_safe_entry_name(text)) {
        std::string_view name = text.back() == '/' ? text.substr(0, text.size() - 1) : text;
        if (name.find_first_of("\\:") != std::string_view::npos || !server::split_safe_path(name))
            std::abort();
    }
    server::FormFields::parse_urlencoded(text);
    // Read whole and in pieces, a multipart body gives the same parts.
    const std::string whole = multipart_parts(text, text.size() + 1);
    for (std::size_t piece : {1u, 3u, 64u})
        if (multipart_parts(text, piece) != whole) std::abort();
    for (std::uint64_t size : {0ull, 1ull, 20ull, 1ull << 40}) {
        auto range = server::byte_range(text, size);
        if (range.kind == server::RangeAnswer::Kind::part &&
            (range.length == 0 || range.first + range.length > size))
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    check_pieces(input);

    const unsigned choice = data[0];
    server::Request request;
    request.method = kMethods[choice % 4];
    std::string_view rest = input;
    std::string_view target = next_line(rest);
    std::size_t question = target.find('?');
    auto path = server::percent_decode(target.substr(0, question), false);
    if (!path) return 0;
    request.path = std::move(*path);
    if (question != std::string_view::npos)
        if (auto query = server::FormFields::parse_urlencoded(target.substr(question + 1)))
            request.query = std::move(*query);
    switch ((choice / 4) % 3) {
        case 0:
            request.content_type = "application/x-www-form-urlencoded";
            break;
        case 1:
            request.content_type = std::string("multipart/form-data; kBoundary=") + kBoundary;
            break;
        default:
            request.content_type = std::string(next_line(rest));
            break;
    }
    request.body = std::string(rest);

    server::Response response = root().handler->handle(request);
    switch (response.status) {
        case 200:
        case 400:
        case 403:
        case 404:
        case 405:
        case 409:
        case 413:
        case 415:
            break;
        default:
            std::abort();
    }
    return 0;
}
