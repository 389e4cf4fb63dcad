/*
 * Walks a sentence one code point at a time, copying the bytes of kept characters and writing a
 * blank for the others.
 */
#include "clips/Subtitle_processing.h"

#include <algorithm>
#include <array>

#include "platform/base/Utf8.h"

namespace {

constexpr char32_t kBlank = 0xFF3F;
constexpr std::array<char32_t, 12> kKept = {U'?',   U'!',   U'~',   U'.',   U',',   U' ',
                                            0x3002, 0x3001, 0xFF0C, 0xFF1F, 0xFF01, kBlank};

}  // namespace

std::string Subtitle_processing::sentence_to_all_blank(std::string_view text) {
    std::string out;
    // Only a starting size: a one-byte letter becomes a three-byte blank.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t c = base::utf8_next(text, pos);
        // "你好, A!" becomes "＿＿, ＿!".
        if (std::find(kKept.begin(), kKept.end(), c) != kKept.end()) {
            out.append(text.substr(start, pos - start));
        } else {
            base::utf8_append(out, kBlank);
        }
    }
    return out;
}
