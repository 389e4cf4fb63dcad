/*
 * Finds rows by code and turns stored values back into text. The lookup scans from the top, so of
 * two rows with the same code the earlier wins. The returned pointer aims into dict and holds only
 * while dict is unchanged.
 */
#include "core/CSVObject.h"

#include <charconv>
#include <system_error>

const CSVObject::Row* CSVObject::GetDataByCode(std::string_view code) const {
    for (const Row& row : dict) {
        auto it = row.find(kCodeColumn);
        if (it == row.end()) continue;
        const auto* text = std::get_if<std::string>(&it->second);
        if (text != nullptr && *text == code) return &row;
    }
    return nullptr;
}

std::string CSVObject::text_of(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    // Fixed notation needs room: the largest float has 39 digits before the point.
    char buffer[64];
    std::to_chars_result result{};
    if (const auto* whole = std::get_if<int>(&value))
        result = std::to_chars(buffer, buffer + sizeof buffer, *whole);
    else  // the shortest digits that read back as the same float, without an exponent
        result = std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(value),
                               std::chars_format::fixed);
    if (result.ec != std::errc()) return {};
    return std::string(buffer, result.ptr);
}
