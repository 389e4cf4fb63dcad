#pragma once
// Percent-encoding of text for addresses (RFC 3986): every byte but the unreserved characters
// (letters, digits, "-", ".", "_", "~") becomes "%" and two upper-case hex digits, so the result
// is valid in any part of a URL, a mail link's header values included (RFC 6068), and decodes
// back to the same bytes.
#include <string>
#include <string_view>

namespace codec {

std::string percent_encode(std::string_view text);

}  // namespace codec
