#pragma once
// The "Range" header of a GET for a file (RFC 9110 section 14): one byte range is served as
// asked, clamped to the file; a range that starts at or past the end is unsatisfiable (416);
// anything else (several ranges, another unit, a malformed value, an empty file) gets the whole
// file, as a server may always answer.
#include <cstdint>
#include <string_view>

namespace server {

struct RangeAnswer {
    enum class Kind { whole, part, unsatisfiable };
    Kind kind = Kind::whole;
    std::uint64_t first = 0;   // of the part
    std::uint64_t length = 0;  // of the part
};

RangeAnswer byte_range(std::string_view header, std::uint64_t size);

}  // namespace server
