/*
 * Decodes, encodes and trims UTF-8. Counting and both trims go through the one decoder, utf8_next,
 * so they agree on where a character starts. It moves forward by at least one byte whatever it
 * reads, which is what ends the loops around it. The trims return views into the caller's bytes,
 * so a result lives no longer than the text passed in.
 */
#include "platform/engine/Utf8.h"

namespace engine {

namespace {

bool is_continuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Every white-space character starts with an ASCII byte or one of these lead bytes, so most
// Korean and Chinese text is told apart from white space by its first byte alone.
bool may_start_white_space(unsigned char b) {
    return b <= 0x20 || b == 0xC2 || b == 0xE1 || b == 0xE2 || b == 0xE3;
}

}  // namespace

// The lead byte gives the length and the top bits, and each continuation byte adds six more: E3 80
// 80 goes 0x3, 0xC0, 0x3000. A failed check steps one byte, not the whole length, so a good
// character after a broken lead is still read: C2 41 gives U+FFFD, then 'A'.
char32_t utf8_next(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t lowest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, lowest = 0x10000;
    } else {
        ++pos;
        return replacement_character;
    }
    // Must come before the loop, which reads text[pos + i] unchecked.
    if (pos + length > text.size()) {
        ++pos;
        return replacement_character;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[pos + i]);
        if (!is_continuation(b)) {
            ++pos;
            return replacement_character;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane are not characters.
    if (cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return replacement_character;
    }
    pos += length;
    return cp;
}

void utf8_append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = replacement_character;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Each undecodable byte counts as one: a lone E3 80 has length 2.
std::size_t utf8_length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count)
        utf8_next(text, pos);
    return count;
}

bool is_white_space(char32_t cp) {
    if (cp <= 0x20) return cp == 0x20 || (cp >= 0x09 && cp <= 0x0D);
    if (cp < 0x85) return false;
    switch (cp) {
        case 0x85:
        case 0xA0:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x3000:
            return true;
        default:
            return cp >= 0x2000 && cp <= 0x200A;
    }
}

std::string_view trim_start(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        // The first byte can only rule white space out; one that passes, such as the C2 of another
        // character, is still decoded below.
        if (!may_start_white_space(static_cast<unsigned char>(text[pos]))) break;
        std::size_t next = pos;
        if (!is_white_space(utf8_next(text, next))) break;
        pos = next;
    }
    return text.substr(pos);
}

std::string_view trim_end(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0) {
        // Step back to the lead byte of the last sequence (at most three continuation bytes).
        std::size_t start = end - 1;
        while (start > 0 && end - start < 4 &&
               is_continuation(static_cast<unsigned char>(text[start])))
            --start;
        if (!may_start_white_space(static_cast<unsigned char>(text[start]))) break;
        std::size_t pos = start;
        const char32_t cp = utf8_next(text, pos);
        // The decoded character must end exactly at end. With a space followed by a stray 80, the
        // step back lands on the space, which decodes to one byte of the two, so trimming stops
        // and both bytes stay.
        if (pos != end || !is_white_space(cp)) break;
        end = start;
    }
    return text.substr(0, end);
}

std::string_view trim(std::string_view text) {
    return trim_end(trim_start(text));
}

}  // namespace engine
