#include "core/String_works.h"

#include <stdexcept>

#include "platform/engine/Utf8.h"

std::optional<std::vector<std::string_view>> String_works::get_divided_views(
    std::string_view text, std::string_view separator) {
    if (separator.empty()) throw std::invalid_argument("get_divided_strs: empty separator");
    if (text.find(separator) == std::string_view::npos) return std::nullopt;
    std::vector<std::string_view> pieces;
    // The remainder is always a suffix of the text, so trimming its end once is enough.
    std::string_view rest = engine::trim_end(text);
    for (;;) {
        rest = engine::trim_start(rest);
        const std::size_t at = rest.find(separator);
        if (at == std::string_view::npos) break;
        pieces.push_back(rest.substr(0, at));
        rest.remove_prefix(at + separator.size());
    }
    pieces.push_back(rest);
    return pieces;
}

std::optional<std::vector<std::string>> String_works::get_divided_strs(std::string_view text,
                                                                       std::string_view separator) {
    auto views = get_divided_views(text, separator);
    if (!views) return std::nullopt;
    return std::vector<std::string>(views->begin(), views->end());
}

std::vector<std::string> String_works::stringArray_to_arrayList(
    const std::vector<std::string>& array) {
    return array;
}

std::vector<std::string> String_works::Arraylist_to_stringArray(
    const std::vector<std::string>& list) {
    return list;
}
