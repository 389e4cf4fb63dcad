#include "core/String_works.h"

#include <cstring>
#include <stdexcept>

#include "platform/base/Utf8.h"

namespace {

// The first occurrence of a non-empty separator: memchr on its first byte, then the rest.
std::size_t find_separator(std::string_view text, std::string_view separator) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const std::size_t tail = separator.size() - 1;
    for (const char* at = begin; static_cast<std::size_t>(end - at) > tail;) {
        const void* hit = std::memchr(at, separator[0], static_cast<std::size_t>(end - at) - tail);
        if (hit == nullptr) break;
        at = static_cast<const char*>(hit);
        // Separators are short: the rest is compared byte by byte.
        std::size_t same = 1;
        while (same <= tail && at[same] == separator[same])
            ++same;
        if (same > tail) return static_cast<std::size_t>(at - begin);
        ++at;
    }
    return std::string_view::npos;
}

}  // namespace

bool String_works::get_divided_views(std::string_view text, std::string_view separator,
                                     std::vector<std::string_view>& pieces) {
    if (separator.empty()) throw std::invalid_argument("get_divided_strs: empty separator");
    pieces.clear();
    // The remainder is always a suffix of the text, so trimming its end once is enough.
    std::string_view rest = base::trim_end(text);
    for (;;) {
        rest = base::trim_start(rest);
        const std::size_t at = find_separator(rest, separator);
        if (at == std::string_view::npos) break;
        pieces.push_back(rest.substr(0, at));
        rest.remove_prefix(at + separator.size());
    }
    // Only a white-space separator can hide in the trimmed ends; otherwise none was found.
    if (pieces.empty() && find_separator(text, separator) == std::string_view::npos) return false;
    pieces.push_back(rest);
    return true;
}

std::optional<std::vector<std::string_view>> String_works::get_divided_views(
    std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    if (!get_divided_views(text, separator, pieces)) return std::nullopt;
    return pieces;
}

std::optional<std::vector<std::string>> String_works::get_divided_strs(std::string_view text,
                                                                       std::string_view separator) {
    auto views = get_divided_views(text, separator);
    if (!views) return std::nullopt;
    return std::vector<std::string>(views->begin(), views->end());
}

std::string String_works::halve_double_blanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == ' ' && i + 1 < text.size() && text[i + 1] == ' ') ++i;
    }
    return out;
}

std::vector<std::string> String_works::stringArray_to_arrayList(
    const std::vector<std::string>& array) {
    return array;
}

std::vector<std::string> String_works::Arraylist_to_stringArray(
    const std::vector<std::string>& list) {
    return list;
}
