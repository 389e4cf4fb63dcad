#pragma once
// Decimal numbers from files and forms, read the same under every locale: "." is the decimal
// point, surrounding ASCII white space and one leading "+" are allowed, and the value must be
// finite. Anything else (a comma, thousands separators, "nan", "inf", trailing text) is no number.
#include <optional>
#include <string_view>

namespace codec {

std::optional<double> parse_decimal(std::string_view text);
std::optional<float> parse_decimal_float(std::string_view text);

}  // namespace codec
