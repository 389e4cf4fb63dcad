#include "core/studyfile/Section_DBs.h"

#include <algorithm>
#include <vector>

#include "platform/base/Utf8.h"

namespace {

std::vector<char32_t> code_points(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t pos = 0; pos < text.size();)
        out.push_back(base::utf8_next(text, pos));
    return out;
}

constexpr std::string_view kWordBlank = "___";

bool is_latin_letter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
           (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7) ||  // Latin-1 to Ext-B
           (c >= 0x1E00 && c <= 0x1EFF) ||                                // Latin Ext Additional
           (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A);  // full-width Latin
}

// Punctuation, symbols and white space of the scripts a word list uses.
bool is_symbol_or_punctuation(char32_t c) {
    if (c < 0x80) return !(c >= U'0' && c <= U'9');  // letters were taken out before
    return (c >= 0x0080 && c <= 0x00BF) || c == 0x00D7 || c == 0x00F7 ||
           (c >= 0x02B0 && c <= 0x036F) ||  // modifier letters, combining marks (tone marks)
           (c >= 0x2000 && c <= 0x2BFF) ||  // general punctuation to misc symbols and arrows
           (c >= 0x2E00 && c <= 0x2E7F) ||  // supplemental punctuation
           (c >= 0x3000 && c <= 0x303F) ||  // CJK symbols and punctuation
           (c >= 0xFE30 && c <= 0xFE6F) ||  // CJK compatibility and small forms
           (c >= 0xFF00 && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40) ||
           (c >= 0xFF5B && c <= 0xFF65) ||  // full-width punctuation
           c >= 0x1F000;                    // emoji and pictographs
}

}  // namespace

std::string Section_DBs::remove_alphabet_and_symbols(const std::string& text) {
    std::string kept;
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = base::utf8_next(text, pos);
        if (!is_latin_letter(c) && !is_symbol_or_punctuation(c)) base::utf8_append(kept, c);
    }
    return kept;
}

void Section_DBs::create_vidad_with_blank() {
    std::string lowered = shuoming1;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](char ch) {
        return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
    });
    std::vector<char32_t> named = code_points(remove_alphabet_and_symbols(lowered));
    std::sort(named.begin(), named.end());

    const std::vector<char32_t> sentence = code_points(vidad);
    std::vector<char32_t> result;
    result.reserve(sentence.size() * kWordBlank.size());
    for (char32_t c : sentence) {
        if (std::binary_search(named.begin(), named.end(), c)) {
            result.insert(result.end(), kWordBlank.begin(), kWordBlank.end());
        } else {
            result.push_back(c);
        }
    }
    if (sentence.size() >= 3) {
        result[0] = sentence[0];
        result[1] = sentence[1];
    }
    std::string text;
    for (char32_t c : result)
        base::utf8_append(text, c);
    vidad_with_blank = std::move(text);
}
