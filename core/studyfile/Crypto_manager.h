#pragma once
// The study-file cipher: two-key triple DES in ECB mode with PKCS7 padding, Base64 on the cipher
// side. The key is the UTF-8 bytes of the key text, used as they are; it must be exactly 16 bytes
// (bytes 1-8 the first and third DES key, 9-16 the second). Every call sets up a fresh cipher
// context and frees it afterwards, so calls share no state. Failures throw CryptoError; its
// message never holds the key or the text. No engine use here: the makers' server links this too.
#include <stdexcept>
#include <string>
#include <string_view>

struct CryptoError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Crypto_manager {
  public:
    // The UTF-8 bytes of `input`, encrypted, as Base64 text with "=" padding and no line breaks.
    static std::string Encrypt(std::string_view input, std::string_view key);
    // The Base64 text `input` decoded and decrypted. Fails on text that is not Base64, on a wrong
    // block length, and on bad padding after decryption (a wrong key or a damaged file).
    static std::string Decrypt(std::string_view input, std::string_view key);

    static constexpr std::size_t kKeySize = 16;
};
