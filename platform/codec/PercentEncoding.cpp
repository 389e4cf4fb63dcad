/*
 * Escapes text in one pass, byte by byte, so a multi-byte UTF-8 character yields one escape per
 * byte.
 */
#include "platform/codec/PercentEncoding.h"

namespace codec {
namespace {

bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string percent_encode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    // Worst case, every byte escaped, so appending never reallocates.
    encoded.reserve(text.size() * 3);
    for (const char ch : text) {
        // A negative char would index before kHex.
        const auto c = static_cast<unsigned char>(ch);
        if (unreserved(c)) {
            encoded.push_back(ch);
        } else {
            encoded.push_back('%');
            // High half first: "/" (0x2F) gives "%2F".
            encoded.push_back(kHex[c >> 4]);
            encoded.push_back(kHex[c & 0x0F]);
        }
    }
    return encoded;
}

}  // namespace codec
