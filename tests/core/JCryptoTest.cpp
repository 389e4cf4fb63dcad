/*
 * Checks the shape of the scrambled text and that restoring gives the original back. The first
 * test removes the outer Base64 layer and compares the inner text with the plain Base64, where
 * only digits may differ.
 */
#include "core/JCrypto.h"

#include <gtest/gtest.h>

#include "platform/codec/Base64.h"

namespace {

TEST(JCrypto, ScrambledFormIsBase64OfTheDigitSwappedBase64) {
    const std::string text = R"({"title":"今天 / 오늘","section_1":"{\"timeA\":\"1.5\"}"})";
    const std::string scrambled = JCrypto::apply_crypto_and_save_it(text);
    const std::string inner = codec::base64_decode_to_string(scrambled);
    const std::string plain_base64 = codec::base64_encode(text);
    // The loop below reads both strings with one index, so unequal lengths must end the test here.
    ASSERT_EQ(inner.size(), plain_base64.size());
    // Only digits differ, and at least one digit moved for a text with digits in its Base64.
    bool changed = false;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        if (inner[i] != plain_base64[i]) {
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(inner[i])));
            changed = true;
        }
    }
    EXPECT_TRUE(changed);
    EXPECT_NE(inner, plain_base64);
}

TEST(JCrypto, RestoreUndoesTheScramble) {
    for (const std::string text : {"", "a", "0123456789", "사랑해 我爱你 0729 35", "{\"k\":\"v\"}"})
        EXPECT_EQ(JCrypto::restore_from_crypto(JCrypto::apply_crypto_and_save_it(text)), text);
    // The space and "!" lie outside the Base64 alphabet; the codec's own error reaches the caller.
    EXPECT_THROW(JCrypto::restore_from_crypto("not base64!"), codec::Base64Error);
}

}  // namespace
