#pragma once
// Decimal numbers from files and forms, read the same under every locale: "." is the decimal
// point, surrounding ASCII white space and one leading "+" are allowed, and the value must be
// finite. Anything else (a comma, thousands separators, "nan", "inf", trailing text) is no number.
// Written numbers take the general form that the readers above take back.
#include <optional>
#include <string>
#include <string_view>

namespace codec {

std::optional<double> parse_decimal(std::string_view text);
std::optional<float> parse_decimal_float(std::string_view text);

// The general text of a 32-bit float: up to seven significant digits without trailing zeros,
// "." as the point, the exponent form ("1.5E+07", "1E-05") only below 1E-04 and from 1E+07;
// minus zero reads "0".
std::string format_general_float(float value);

}  // namespace codec
