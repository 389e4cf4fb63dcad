#pragma once
// UTF-8 text as code points: a "character" of the app is one Unicode code point. Invalid or
// truncated sequences read as U+FFFD one byte at a time, so every byte string can be walked.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

constexpr char32_t replacement_character = 0xFFFD;

// The code point starting at text[pos]; pos moves past it. pos must be below text.size().
char32_t utf8_next(std::string_view text, std::size_t& pos);
// Appends the encoding of `cp`; surrogates and values above U+10FFFF append U+FFFD.
void utf8_append(std::string& out, char32_t cp);
// Number of code points.
std::size_t utf8_length(std::string_view text);

// The white space of the lesson texts' trimming: ASCII tab to carriage return and space, U+0085,
// U+00A0, U+1680, U+2000-U+200A, U+2028, U+2029, U+202F, U+205F and U+3000.
bool is_white_space(char32_t cp);
std::string_view trim_start(std::string_view text);
std::string_view trim_end(std::string_view text);
std::string_view trim(std::string_view text);

}  // namespace engine
