#include "core/studyfile/Crypto_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestSettings.h"

namespace {

using testkit::kAdvertKey;
using testkit::kClipKey;

// The published answer for the empty text under the shipped clip key, read from the shipped
// settings so the key is written nowhere else.
TEST(Crypto_manager, EmptyTextIsOneBlockWithTheKnownAnswer) {
    const std::string shipped_key = testkit::shipped_settings().get_string("vesk_crypto_pw");
    const std::string cipher = Crypto_manager::Encrypt("", shipped_key);
    EXPECT_EQ(cipher, "L/vv/YSgJH0=");
    EXPECT_EQ(cipher.size(), 12u);
    EXPECT_EQ(Crypto_manager::Decrypt(cipher, shipped_key), "");
}

TEST(Crypto_manager, RoundTripsKoreanAndChineseText) {
    const std::string texts[] = {
        "사랑해",
        "我们一起学习汉语吧。",
        R"({"title":"今天 / 오늘","section_1":"{\"vidad\":\"你好！\",\"shuoming2\":\"안녕!\"}"})",
        std::string(1000, 'x') + "끝",
        "1234567",   // one byte short of a block
        "12345678",  // exactly a block: PKCS7 adds a whole padding block
    };
    for (const auto& text : texts) {
        const std::string cipher = Crypto_manager::Encrypt(text, kClipKey);
        EXPECT_EQ(cipher.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(cipher.size() % 4, 0u);
        EXPECT_EQ(Crypto_manager::Decrypt(cipher, kClipKey), text);
    }
    EXPECT_EQ(Crypto_manager::Encrypt("12345678", kClipKey).size(), 24u);
}

TEST(Crypto_manager, OneSixteenByteKeyIsTwoKeyTripleDes) {
    // Two-key triple DES with K1 = K2 collapses to single DES; with distinct halves it must not.
    EXPECT_NE(Crypto_manager::Encrypt("abc", "AAAAAAAABBBBBBBB"),
              Crypto_manager::Encrypt("abc", "AAAAAAAAAAAAAAAA"));
    EXPECT_NE(Crypto_manager::Encrypt("abc", kClipKey), Crypto_manager::Encrypt("abc", kAdvertKey));
}

TEST(Crypto_manager, WrongKeyFailsOrGivesOtherText) {
    const std::string plain = R"({"title":"t","subtitle":"s"})";
    const std::string cipher = Crypto_manager::Encrypt(plain, kClipKey);
    // A wrong key almost always breaks the padding; when it happens to pass, the text differs.
    try {
        EXPECT_NE(Crypto_manager::Decrypt(cipher, kAdvertKey), plain);
    } catch (const CryptoError&) {
    }
    EXPECT_THROW(Crypto_manager::Decrypt(Crypto_manager::Encrypt("", kClipKey), kAdvertKey),
                 CryptoError);
}

TEST(Crypto_manager, RejectsBadInputWithClearErrors) {
    const struct {
        const char* input;
        const char* key;
        const char* message;
    } cases[] = {
        {"L/vv/YSgJH0", kClipKey, "not valid Base64"},
        {"L/vv/YSg*H0=", kClipKey, "not valid Base64"},
        {"", kClipKey, "does not decrypt"},              // no block at all
        {"L/vv/YSgJA==", kClipKey, "does not decrypt"},  // 7 bytes: not a whole block
        {"L/vv/YSgJH0=", "test-clip-key-1", "16 bytes"},
        {"L/vv/YSgJH0=", "test-clip-key-16x", "16 bytes"},
        {"L/vv/YSgJH0=", "", "16 bytes"},
    };
    for (const auto& c : cases) {
        try {
            Crypto_manager::Decrypt(c.input, c.key);
            ADD_FAILURE() << c.input;
        } catch (const CryptoError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            if (*c.key != '\0') {
                EXPECT_EQ(std::string(e.what()).find(c.key), std::string::npos) << e.what();
            }
        }
    }
    EXPECT_THROW(Crypto_manager::Encrypt("x", "short"), CryptoError);
    // Sixteen characters but more than sixteen UTF-8 bytes: never silently cut.
    EXPECT_THROW(Crypto_manager::Encrypt("x", "가나다라마바사아자차카타파하가나"), CryptoError);
}

}  // namespace
