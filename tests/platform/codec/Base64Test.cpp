/*
 * Checks Base64 encoding and decoding against known pairs, round trips, embedded white space and
 * malformed text, which must throw Base64Error.
 */
#include "platform/codec/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Base64, EncodesTheStandardVectorsWithPadding) {
    // The last pair reaches the end of the alphabet: FF FE FD splits into the six-bit values 63,
    // 63, 59 and 61, which are "//79".
    const struct {
        const char* plain;
        const char* encoded;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"},
                 {"\xff\xfe\xfd", "//79"}};
    for (const auto& c : cases) {
        EXPECT_EQ(codec::base64_encode(c.plain), c.encoded) << c.plain;
        EXPECT_EQ(codec::base64_decode_to_string(c.encoded), c.plain) << c.encoded;
    }
}

TEST(Base64, RoundTripsEveryByteValue) {
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<char>(i));
    // Lengths 0, 37 and 74 leave remainders 0, 1 and 2 when divided by 3, so the forms with none,
    // two and one padding signs all occur.
    for (std::size_t len = 0; len <= bytes.size(); len += 37) {
        const std::string part = bytes.substr(0, len);
        EXPECT_EQ(codec::base64_decode_to_string(codec::base64_encode(part)), part);
    }
}

TEST(Base64, SkipsWhiteSpaceBetweenGroups) {
    EXPECT_EQ(codec::base64_decode_to_string("Zm9v\r\nYmFy\n"), "foobar");
    // White space is skipped even between the two padding signs.
    EXPECT_EQ(codec::base64_decode_to_string(" Zg= =\t"), "f");
}

TEST(Base64, RejectsMalformedText) {
    // Among these are missing and surplus padding, data after padding, and the "-" of the URL-safe
    // alphabet.
    for (const char* bad : {"Zm9", "Z", "Zm9v!", "Zg=", "Z===", "=Zg=", "Zg==Zg==", "Zm8==",
                            "Zg==\x80", "Zm-v", "Zm9v Y"}) {
        EXPECT_THROW(codec::base64_decode(bad), codec::Base64Error) << bad;
    }
}

}  // namespace
