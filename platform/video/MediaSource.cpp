/*
 * Decides what a piece of text may open. check_media_source() trims it, refuses control
 * characters, then tries the web schemes, the file scheme and finally a plain path; the first that
 * matches settles the result, which holds either a source or an error text.
 */
#include "platform/video/MediaSource.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

namespace video {
namespace {

// Only the text is lowered, so the prefix must be given in lower case.
bool starts_with_nocase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char wanted, char seen) {
               return std::tolower(static_cast<unsigned char>(seen)) == wanted;
           });
}

// Bytes from 0x80 up pass, so UTF-8 names are accepted; the cast keeps them from comparing as
// negative.
bool has_control_characters(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

}  // namespace

std::string_view trim_blanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

SourceCheck check_media_source(std::string_view text) {
    const std::string_view trimmed = trim_blanks(text);
    if (trimmed.empty()) return {std::nullopt, "no video source given"};
    if (has_control_characters(trimmed))
        return {std::nullopt, "the video source holds control characters"};
    for (std::string_view scheme : {"http://", "https://"}) {
        if (!starts_with_nocase(trimmed, scheme)) continue;
        const std::string_view rest = trimmed.substr(scheme.size());
        if (rest.empty() || rest.front() == '/' || rest.find(' ') != std::string_view::npos)
            return {std::nullopt, fmt::format("\"{}\" is not a usable web address", trimmed)};
        return {MediaSource{std::string(trimmed), false}, {}};
    }
    if (starts_with_nocase(trimmed, "file://")) {
        const std::string_view path = trimmed.substr(7);
        if (path.empty() || path.front() != '/' || path.find("://") != std::string_view::npos)
            return {std::nullopt, fmt::format("\"{}\" does not name an absolute path", trimmed)};
        return {MediaSource{std::string(path), true}, {}};
    }
    if (trimmed.find("://") != std::string_view::npos)
        return {std::nullopt,
                fmt::format("\"{}\" is neither a file nor an http(s) address", trimmed)};
    return {MediaSource{std::string(trimmed), true}, {}};
}

}  // namespace video
