/*
 * Encodes texts, compares them with the expected escapes and decodes them again with a small local
 * decoder to show that nothing is lost.
 */
#include "platform/codec/PercentEncoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A strict decoder, to show that what is encoded reads back the same.
std::string decode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        // Two digits must follow the sign. For "%20" i is 0 and the size 3, so 2 <= 2 holds.
        EXPECT_LE(i + 2, text.size() - 1) << text;
        out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
        // Skips the two digits; the loop's own step then passes the third character of the escape.
        i += 2;
    }
    return out;
}

TEST(PercentEncoding, OnlyUnreservedCharactersStayAndEverythingDecodesBack) {
    // Escapes are made per byte, not per character: the syllable 모 is three bytes in UTF-8 and
    // becomes %EB%AA%A8.
    const struct {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"", ""},
        {"Azaz09-._~", "Azaz09-._~"},
        {"a b+c&d=e?f#g/h", "a%20b%2Bc%26d%3De%3Ff%23g%2Fh"},
        {"[VESK CHINESE] Inquiry/Proposal", "%5BVESK%20CHINESE%5D%20Inquiry%2FProposal"},
        {"[모라닌] 건의하기/문의하기",
         "%5B%EB%AA%A8%EB%9D%BC%EB%8B%8C%5D%20%EA%B1%B4%EC%9D%98%ED%95%98%EA%B8%B0%2F%EB%AC%B8%EC%"
         "9D%98%ED%95%98%EA%B8%B0"},
        {"100%\n", "100%25%0A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(codec::percent_encode(c.text), c.encoded) << c.text;
        EXPECT_EQ(decode(codec::percent_encode(c.text)), c.text);
    }
}

}  // namespace
