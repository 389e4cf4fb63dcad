#pragma once
// Locale-independent number reading: the whole text must be the number (an optional leading "-"
// and decimal digits), with no white space, "+" or group separators; anything else is nothing.
#include <cstdint>
#include <optional>
#include <string_view>

namespace base {

std::optional<std::int64_t> parse_int64(std::string_view text);
std::optional<int> parse_int32(std::string_view text);

}  // namespace base
