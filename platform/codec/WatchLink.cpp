/*
 * Takes the video id out of a link by narrowing a view of the text step by step: blanks, scheme,
 * host, fragment, then path or query. The host picks the branch: short hosts carry the id as the
 * first path part, watch hosts as the query's "v" value. Either id must pass the same length and
 * character check before it is copied into the result.
 */
#include "platform/codec/WatchLink.h"

#include <algorithm>
#include <cctype>
#include <span>

namespace codec {
namespace {

std::string_view trim_ascii_blanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

constexpr std::string_view kWatchHosts[] = {"youtube.com", "www.youtube.com", "m.youtube.com"};
constexpr std::string_view kShortHosts[] = {"youtu.be", "www.youtu.be"};

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool is_video_id(std::string_view id) {
    return !id.empty() && id.size() <= kMaxVideoIdLength &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) {
               return std::isalnum(c) != 0 || c == '-' || c == '_';
           });
}

bool one_of(std::string_view host, std::span<const std::string_view> hosts) {
    return std::find(hosts.begin(), hosts.end(), host) != hosts.end();
}

// The value of `key` in a query "a=1&b=2" (without "?" and fragment), or nothing.
std::optional<std::string_view> query_value(std::string_view query, std::string_view key) {
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        // The "=" must follow the key directly, so "vq=1" is no match for "v". The size test keeps
        // the index in range, and the first match wins.
        if (pair.size() > key.size() && pair.starts_with(key) && pair[key.size()] == '=')
            return pair.substr(key.size() + 1);
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> watch_link_video_id(std::string_view link) {
    std::string_view rest = trim_ascii_blanks(link);
    // Eight characters cover the longer scheme. Only copies are put in lower case, because the id
    // must keep its capitals.
    const std::string scheme_probe = lower(rest.substr(0, 8));
    if (scheme_probe.starts_with("https://"))
        rest.remove_prefix(8);
    else if (scheme_probe.starts_with("http://"))
        rest.remove_prefix(7);
    const std::size_t host_end = rest.find_first_of("/?#");
    // A port stays part of the host, so "youtube.com:443" matches no entry.
    const std::string host = lower(rest.substr(0, host_end));
    if (host_end == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(host_end);
    // The fragment goes first, so a "?" or "v=" inside it is never read as the query.
    rest = rest.substr(0, rest.find('#'));

    std::string_view id;
    if (one_of(host, kShortHosts)) {
        if (!rest.starts_with('/')) return std::nullopt;
        rest.remove_prefix(1);
        id = rest.substr(0, rest.find_first_of("/?&"));
    } else if (one_of(host, kWatchHosts)) {
        const std::size_t question = rest.find('?');
        if (question == std::string_view::npos) return std::nullopt;
        const std::string_view path = rest.substr(0, question);
        if (path != "/watch" && path != "/watch/") return std::nullopt;
        // "/watch?t=5&v=abc" passes "t=5&v=abc" on and gets "abc".
        const auto value = query_value(rest.substr(question + 1), "v");
        if (!value) return std::nullopt;
        id = *value;
    } else {
        return std::nullopt;
    }
    if (!is_video_id(id)) return std::nullopt;
    return std::string(id);
}

}  // namespace codec
