/*
 * Parses the header step by step and falls back to the whole file as soon as something does not
 * fit. Only a well-formed single range reaches the arithmetic, which works with an inclusive last
 * position.
 */
#include "server/ByteRange.h"

#include <charconv>
#include <optional>

#include "server/RequestForm.h"

namespace server {
namespace {

// A run of digits, the whole of `text`; nothing for an empty text, anything else or overflow.
std::optional<std::uint64_t> digits(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first non-digit, so "12a" is caught by end not reaching the end of
    // the text.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

RangeAnswer byte_range(std::string_view header, std::uint64_t size) {
    using Kind = RangeAnswer::Kind;
    const RangeAnswer whole{};
    std::string_view value = trim_blanks(header);
    std::size_t eq = value.find('=');
    if (eq == std::string_view::npos || !same_letters(trim_blanks(value.substr(0, eq)), "bytes"))
        return whole;
    std::string_view ranges = trim_blanks(value.substr(eq + 1));
    // Refusing size 0 here keeps size - 1 below from wrapping around.
    if (ranges.find(',') != std::string_view::npos || size == 0) return whole;
    std::size_t dash = ranges.find('-');
    if (dash == std::string_view::npos) return whole;
    std::string_view first_text = ranges.substr(0, dash);
    std::string_view last_text = ranges.substr(dash + 1);
    if (first_text.empty()) {
        auto suffix = digits(last_text);
        if (!suffix) return whole;
        if (*suffix == 0) return {Kind::unsatisfiable, 0, 0};
        // For a file of 2000 bytes, "-500" gives first 1500 and length 500, while "-5000" is cut
        // to the whole 2000.
        std::uint64_t length = std::min(*suffix, size);
        return {Kind::part, size - length, length};
    }
    auto first = digits(first_text);
    if (!first) return whole;
    std::uint64_t last = size - 1;
    if (!last_text.empty()) {
        auto asked = digits(last_text);
        // Tested before the start is compared with the size, so with 1000 bytes "2000-1500" counts
        // as malformed and "2000-" as unsatisfiable.
        if (!asked || *asked < *first) return whole;
        last = std::min(*asked, size - 1);
    }
    if (*first >= size) return {Kind::unsatisfiable, 0, 0};
    // With 1000 bytes, "900-5000" has last clamped to 999 and a length of 100.
    return {Kind::part, *first, last - *first + 1};
}

}  // namespace server
