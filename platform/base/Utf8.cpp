#include "platform/base/Utf8.h"

namespace base {

namespace {

using detail::is_continuation;
using detail::may_start_white_space;

// Bytes of the character encoded at p (`available` bytes readable), or 0 when no character
// starts there: a stray continuation byte, a truncated sequence, an overlong form, a surrogate
// or a value past U+10FFFF. Decoding and counting both go by this, so they always agree.
std::size_t sequence_length(const unsigned char* p, std::size_t available) {
    const unsigned char lead = p[0];
    if (lead < 0x80) return 1;
    if (lead < 0xC2) return 0;  // continuation byte, or an overlong two-byte form
    if (lead < 0xE0) return available >= 2 && is_continuation(p[1]) ? 2 : 0;
    if (lead < 0xF0) {
        if (available < 3) return 0;
        // The second byte's range excludes the overlong forms (after E0) and the surrogates
        // (after ED); branch-free, as this is the path of every Chinese and Korean character.
        const unsigned second = p[1];
        const unsigned lowest = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned highest = lead == 0xED ? 0x9F : 0xBF;
        return ((second >= lowest) & (second <= highest) & is_continuation(p[2])) ? 3 : 0;
    }
    if (lead < 0xF5) {
        if (available < 4 || !is_continuation(p[1]) || !is_continuation(p[2]) ||
            !is_continuation(p[3]))
            return 0;
        if (lead == 0xF0 && p[1] < 0x90) return 0;   // overlong
        if (lead == 0xF4 && p[1] >= 0x90) return 0;  // past U+10FFFF
        return 4;
    }
    return 0;
}

const unsigned char* bytes_of(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

char32_t utf8_next(std::string_view text, std::size_t& pos) {
    const unsigned char* p = bytes_of(text) + pos;
    switch (sequence_length(p, text.size() - pos)) {
        case 1:
            ++pos;
            return p[0];
        case 2:
            pos += 2;
            return (char32_t(p[0] & 0x1F) << 6) | (p[1] & 0x3F);
        case 3:
            pos += 3;
            return (char32_t(p[0] & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
        case 4:
            pos += 4;
            return (char32_t(p[0] & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) |
                   (char32_t(p[2] & 0x3F) << 6) | (p[3] & 0x3F);
        default:
            ++pos;
            return kReplacementCharacter;
    }
}

void utf8_append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementCharacter;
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

std::vector<std::string> utf8_characters(std::string_view text) {
    std::vector<std::string> characters;
    for (std::size_t pos = 0; pos < text.size();) {
        std::string one;
        utf8_append(one, utf8_next(text, pos));
        characters.push_back(std::move(one));
    }
    return characters;
}

std::size_t utf8_length(std::string_view text) {
    const unsigned char* p = bytes_of(text);
    const std::size_t size = text.size();
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < size; ++count) {
        const unsigned char lead = p[pos];
        if (lead < 0x80) {
            ++pos;
            continue;
        }
        // Most Chinese and Korean characters: a lead byte that takes any continuation byte
        // next (not E0, whose forms may be overlong, nor ED, which may start a surrogate).
        if (lead >= 0xE1 && lead <= 0xEF && lead != 0xED && size - pos >= 3 &&
            is_continuation(p[pos + 1]) && is_continuation(p[pos + 2])) {
            pos += 3;
            continue;
        }
        const std::size_t length = sequence_length(p + pos, size - pos);
        pos += length == 0 ? 1 : length;
    }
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

namespace {

// Unicode's simple lower-case mapping over the Latin blocks lower_latin covers.
char32_t lower_latin_character(char32_t cp) {
    if (cp < 0x80) return cp >= 'A' && cp <= 'Z' ? cp + 0x20 : cp;
    if (cp >= 0xC0 && cp <= 0xDE) return cp == 0xD7 ? cp : cp + 0x20;
    if (cp >= 0xFF21 && cp <= 0xFF3A) return cp + 0x20;
    if (cp < 0x100 || cp > 0x17E) return cp;
    if (cp == 0x130) return 'i';
    if (cp == 0x178) return 0xFF;
    // Extended-A pairs a capital with the small letter after it; the capitals sit on even code
    // points except in the two runs from U+0139 and U+0179.
    const bool odd_capitals = (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
    if (odd_capitals) return cp % 2 == 1 ? cp + 1 : cp;
    if (cp == 0x131 || cp == 0x138 || cp == 0x149) return cp;
    return cp % 2 == 0 ? cp + 1 : cp;
}

}  // namespace

std::string lower_latin(std::string_view text) {
    std::string lowered;
    lowered.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
            lowered.push_back(byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte + 0x20)
                                                         : static_cast<char>(byte));
            ++pos;
            continue;
        }
        utf8_append(lowered, lower_latin_character(utf8_next(text, pos)));
    }
    return lowered;
}

namespace detail {

std::string_view trim_start_slow(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (!may_start_white_space(static_cast<unsigned char>(text[pos]))) break;
        std::size_t next = pos;
        if (!is_white_space(utf8_next(text, next))) break;
        pos = next;
    }
    return text.substr(pos);
}

std::string_view trim_end_slow(std::string_view text) {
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
        if (pos != end || !is_white_space(cp)) break;
        end = start;
    }
    return text.substr(0, end);
}

}  // namespace detail

}  // namespace base
