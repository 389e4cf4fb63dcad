#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks). Decoding is strict about the
// alphabet and the padding but, like common platform decoders, skips ASCII white space, so a file
// that ends in a newline still decodes. Malformed input is a Base64Error, never a partial result.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace codec {

struct Base64Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string base64_encode(std::string_view bytes);
std::string base64_encode(const std::uint8_t* bytes, std::size_t size);

// Throws Base64Error on a character outside the alphabet, a length that is not a whole number
// of 4-character groups, or "=" anywhere but the last one or two places.
std::vector<std::uint8_t> base64_decode(std::string_view text);
std::string base64_decode_to_string(std::string_view text);

}  // namespace codec
