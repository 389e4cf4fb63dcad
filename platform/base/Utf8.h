#pragma once
// UTF-8 text as code points: a "character" of the app is one Unicode code point. Invalid or
// truncated sequences read as U+FFFD one byte at a time, so every byte string can be walked.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace base {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point starting at text[pos]; pos moves past it. pos must be below text.size().
char32_t utf8_next(std::string_view text, std::size_t& pos);
// Appends the encoding of `cp`; surrogates and values above U+10FFFF append U+FFFD.
void utf8_append(std::string& out, char32_t cp);
// Number of code points.
std::size_t utf8_length(std::string_view text);
// Each code point as its own text, in order (what a grid of character cells shows).
std::vector<std::string> utf8_characters(std::string_view text);

// The white space of the lesson texts' trimming: ASCII tab to carriage return and space, U+0085,
// U+00A0, U+1680, U+2000-U+200A, U+2028, U+2029, U+202F, U+205F and U+3000.
bool is_white_space(char32_t cp);

// The text with its Latin capitals in lower case (ASCII, Latin-1, Latin Extended-A and the
// full-width forms, by Unicode's simple case mapping); every other character as it was, so
// Hangul and Chinese compare as typed. Invalid bytes become U+FFFD.
std::string lower_latin(std::string_view text);

namespace detail {

// Every white-space character starts with an ASCII byte up to space or one of these lead bytes,
// so most Korean and Chinese text is told apart from white space by one byte.
constexpr bool may_start_white_space(unsigned char b) {
    return b <= 0x20 || b == 0xC2 || b == 0xE1 || b == 0xE2 || b == 0xE3;
}
constexpr bool is_continuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}
// True when the last character is surely no white space: printable ASCII, or a three-byte
// character whose lead byte no white space has. Texts are trimmed far more often than they
// end in white space, so this spares most trims a call.
constexpr bool ends_clear_of_white_space(std::string_view text) {
    const std::size_t n = text.size();
    if (n == 0) return true;
    const auto last = static_cast<unsigned char>(text[n - 1]);
    if (last < 0x80) return last > 0x20;
    if (n < 3) return false;
    const auto lead = static_cast<unsigned char>(text[n - 3]);
    return (lead & 0xF0) == 0xE0 && !may_start_white_space(lead) &&
           is_continuation(static_cast<unsigned char>(text[n - 2])) && is_continuation(last);
}
std::string_view trim_start_slow(std::string_view text);
std::string_view trim_end_slow(std::string_view text);

}  // namespace detail

inline std::string_view trim_start(std::string_view text) {
    if (text.empty() || !detail::may_start_white_space(static_cast<unsigned char>(text.front())))
        return text;
    return detail::trim_start_slow(text);
}
inline std::string_view trim_end(std::string_view text) {
    return detail::ends_clear_of_white_space(text) ? text : detail::trim_end_slow(text);
}
inline std::string_view trim(std::string_view text) {
    return trim_end(trim_start(text));
}

}  // namespace base
