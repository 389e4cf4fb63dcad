/*
 * Tests whether a name can stand as one path component, and percent-encodes names for URLs. The
 * two are independent: url_segment does no test of its own, so the check comes first.
 */
#include "platform/base/PathSegment.h"

namespace base {

bool is_safe_path_segment(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

std::string url_segment(std::string_view name) {
    constexpr const char* kHexDigits = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(name.size());
    for (const char c : name) {
        // The unsigned value keeps both table indexes in 0..15 for bytes above 0x7F: 0xC3 becomes
        // "%C3".
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHexDigits[byte >> 4];
            encoded += kHexDigits[byte & 0x0F];
        }
    }
    return encoded;
}

}  // namespace base
