/*
 * Reduces a link or other text to a video id. The link parser is asked first; text it finds no id
 * in loses the watch prefix and is then cut at the first listed parameter.
 */
#include "clips/YoutubeURL_to_symbol.h"

#include <algorithm>
#include <array>

#include "platform/codec/WatchLink.h"

namespace {

constexpr std::array<std::string_view, 3> kCutParameters = {"feature", "list", "t"};

// Drops the prefix wherever it occurs, not just at the front. It must not be empty, or pos would
// stop advancing.
std::string without_prefix(std::string_view text, std::string_view prefix) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t found = text.find(prefix, pos);
        out.append(text.substr(pos, found - pos));
        if (found == std::string_view::npos) break;
        pos = found + prefix.size();
    }
    return out;
}

// True when text[amp] = "&" starts one of the parameters the id is cut before.
bool starts_cut_parameter(std::string_view text, std::size_t amp) {
    const std::string_view rest = text.substr(amp + 1);
    // In "abc&tab=1&t=5" the name "tab" matches nothing and "t" does, which leaves "abc&tab=1".
    const std::string_view name = rest.substr(0, rest.find_first_of("=&"));
    return std::find(kCutParameters.begin(), kCutParameters.end(), name) != kCutParameters.end();
}

}  // namespace

std::string YoutubeURL_to_symbol::URL_to_symbol(std::string_view url) {
    if (auto id = codec::watch_link_video_id(url)) return *std::move(id);
    std::string rest = without_prefix(url, kWatchPrefix);
    for (std::size_t amp = rest.find('&'); amp != std::string::npos;
         amp = rest.find('&', amp + 1)) {
        if (starts_cut_parameter(rest, amp)) {
            rest.resize(amp);
            break;
        }
    }
    return rest;
}
