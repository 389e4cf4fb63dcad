/*
 * Reads whole numbers with std::from_chars through one template shared by both widths.
 */
#include "platform/base/Numbers.h"

#include <charconv>

namespace base {

namespace {

template <typename T>
std::optional<T> parse_whole(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, 10);
    // from_chars stops at the first character it cannot use, so "12a" fails on stop; "2147483648"
    // read as an int fails on error.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::int64_t> parse_int64(std::string_view text) {
    return parse_whole<std::int64_t>(text);
}

std::optional<int> parse_int32(std::string_view text) {
    return parse_whole<int>(text);
}

}  // namespace base
