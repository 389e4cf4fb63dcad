/*
 * Reads and writes decimal numbers with from_chars and to_chars, which ignore the locale. Both
 * readers share one template that trims the text, takes off a leading plus, refuses foreign
 * characters and then demands that the whole text was used up. The writer rounds to seven
 * significant digits and puts the exponent letter in upper case.
 */
#include "platform/codec/Decimal.h"

#include <array>
#include <charconv>
#include <cmath>

namespace codec {
namespace {

std::string_view trim_ascii_space(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

template <class T>
std::optional<T> parse(std::string_view text) {
    text = trim_ascii_space(text);
    // from_chars takes no leading "+", so it is removed here. Without the second test "+-5" would
    // then read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    // Only digits, sign, point and exponent: from_chars would also take "nan", "inf" and hex.
    if (text.find_first_not_of("0123456789.-eE+") != std::string_view::npos) return std::nullopt;
    T value{};
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // "1e999" comes back with an error code and "1.2.3" stops before the end, so both give
    // nothing.
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> parse_decimal(std::string_view text) {
    return parse<double>(text);
}

std::optional<float> parse_decimal_float(std::string_view text) {
    return parse<float>(text);
}

std::string format_general_float(float value) {
    constexpr int kSignificantDigits = 7;
    // Minus zero compares equal to zero, so it ends here instead of being written as "-0".
    if (value == 0.0f) return "0";
    std::array<char, 32> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::general, kSignificantDigits);
    std::string text(buffer.data(), ec == std::errc{} ? end : buffer.data());
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

}  // namespace codec
