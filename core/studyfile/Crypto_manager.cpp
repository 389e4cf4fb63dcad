/*
 * Encrypts and decrypts texts through OpenSSL's EVP interface. Both directions share one routine:
 * after the key length check, the input goes through one update and one final step, and the output
 * shrinks to the bytes produced. Encryption applies Base64 afterwards; decryption removes it
 * first. The only state kept between calls is the fetched algorithm object.
 */
#include "core/studyfile/Crypto_manager.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <openssl/evp.h>
#include <openssl/provider.h>

#include "platform/codec/Base64.h"

namespace {

constexpr const char* kCipherName = "DES-EDE-ECB";

struct ContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using ContextPtr = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

// The algorithm object is fetched once and kept for the process; contexts are per call.
// Some OpenSSL 3 configurations keep triple DES only in the legacy provider, so that one is
// loaded (beside the default, which an explicit load would otherwise displace) when needed.
const EVP_CIPHER* cipher() {
    // Initialised once even when threads arrive together. A failed fetch stays null for the
    // process, so later calls throw without trying again.
    static const EVP_CIPHER* fetched = [] {
        EVP_CIPHER* c = EVP_CIPHER_fetch(nullptr, kCipherName, nullptr);
        if (c == nullptr) {
            OSSL_PROVIDER_load(nullptr, "default");
            OSSL_PROVIDER_load(nullptr, "legacy");
            c = EVP_CIPHER_fetch(nullptr, kCipherName, nullptr);
        }
        return c;
    }();
    if (fetched == nullptr) throw CryptoError("triple DES is not available in this OpenSSL");
    return fetched;
}

// Must run before run_cipher: OpenSSL gets just a pointer to the key and reads 16 bytes from it,
// whatever the view's length.
void check_key(std::string_view key) {
    if (key.size() != Crypto_manager::kKeySize)
        throw CryptoError("the cipher key must be exactly 16 bytes");
}

// One whole transformation of `in` into `out` (resized to what was produced).
template <class Bytes>
void run_cipher(bool encrypt, std::string_view key, const std::uint8_t* in, std::size_t in_size,
                Bytes& out) {
    ContextPtr ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw CryptoError("cipher context could not be created");
    const auto* key_bytes = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex2(ctx.get(), cipher(), key_bytes, nullptr, encrypt ? 1 : 0, nullptr) != 1)
        throw CryptoError("cipher could not be initialised");
    // OpenSSL takes the length as an int; the margin of 16 keeps the padded size within int too.
    if (in_size > static_cast<std::size_t>(INT32_MAX) - 16) throw CryptoError("text is too large");
    const int block = EVP_CIPHER_CTX_get_block_size(ctx.get());
    // Padding adds 1 to 8 bytes, so a full block of room is needed: 8 bytes of text become 16.
    out.resize(in_size + static_cast<std::size_t>(block));
    int written = 0;
    auto* out_bytes = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), out_bytes, &written, in, static_cast<int>(in_size)) != 1)
        throw CryptoError("cipher failed");
    int tail = 0;
    // Writes behind the update's output. Encrypting 10 bytes gives 8 + 8; decrypting those 16
    // gives 8 + 2, as the last block is held back until its padding is checked.
    if (EVP_CipherFinal_ex(ctx.get(), out_bytes + written, &tail) != 1)
        throw CryptoError(encrypt ? "cipher failed"
                                  : "cipher text does not decrypt (wrong key or damaged text)");
    out.resize(static_cast<std::size_t>(written + tail));
}

}  // namespace

std::string Crypto_manager::Encrypt(std::string_view input, std::string_view key) {
    check_key(key);
    std::vector<std::uint8_t> cipher_bytes;
    run_cipher(true, key, reinterpret_cast<const std::uint8_t*>(input.data()), input.size(),
               cipher_bytes);
    return codec::base64_encode(cipher_bytes.data(), cipher_bytes.size());
}

std::string Crypto_manager::Decrypt(std::string_view input, std::string_view key) {
    check_key(key);
    std::vector<std::uint8_t> cipher_bytes;
    try {
        cipher_bytes = codec::base64_decode(input);
    } catch (const codec::Base64Error& e) {
        throw CryptoError(e.what());
    }
    std::string plain;
    run_cipher(false, key, cipher_bytes.data(), cipher_bytes.size(), plain);
    return plain;
}
