/*
 * Turns CSV text into typed rows: split_lines cuts the text, split_fields cuts each line and
 * value_of types each field. The two splitters return views into the caller's text, which must
 * stay alive during the call. Lines are cut before quotes are considered, so a line break inside
 * quotes still ends the row.
 */
#include "core/CSVReader.h"

#include <string>
#include <vector>

#include "platform/base/Numbers.h"
#include "platform/codec/Decimal.h"

namespace {

std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\n' && c != '\r') continue;
        lines.push_back(text.substr(start, i - start));
        // A pair of different line-end characters is one line end.
        if (i + 1 < text.size() && (text[i + 1] == '\n' || text[i + 1] == '\r') && text[i + 1] != c)
            ++i;
        start = i + 1;
    }
    // The rest after the last line end is kept even when empty, so there is at least one line.
    lines.push_back(text.substr(start));
    return lines;
}

// Splits at the commas that have an even number of quotes after them on the line.
std::vector<std::string_view> split_fields(std::string_view line) {
    std::vector<std::string_view> fields;
    // Counted up front and lowered during the scan: in a,"b,c",d the commas have 2, 1 and 0 quotes
    // after them, so the middle one does not split.
    std::size_t quotes_after = 0;
    for (const char c : line)
        if (c == '"') ++quotes_after;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            --quotes_after;
        } else if (line[i] == ',' && quotes_after % 2 == 0) {
            fields.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    fields.push_back(line.substr(start));
    return fields;
}

CSVObject::Value value_of(std::string_view field) {
    while (!field.empty() && field.front() == '"')
        field.remove_prefix(1);
    while (!field.empty() && field.back() == '"')
        field.remove_suffix(1);
    std::string text;
    text.reserve(field.size());
    for (const char c : field)
        if (c != '\\') text.push_back(c);
    // Integer comes first; 3000000000 does not fit 32 bits and is stored as a float.
    if (const auto whole = base::parse_int32(text)) return *whole;
    if (const auto real = codec::parse_decimal_float(text)) return *real;
    return text;
}

}  // namespace

CSVObject CSVReader::Read(std::string_view text) {
    CSVObject table;
    const std::vector<std::string_view> lines = split_lines(text);
    if (lines.empty()) return table;
    std::vector<std::string> header;
    for (std::string_view name : split_fields(lines.front()))
        header.emplace_back(name);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string_view> fields = split_fields(lines[i]);
        // Blank lines, such as the one between two LFs, are dropped here.
        if (fields.empty() || fields.front().empty()) continue;
        CSVObject::Row row;
        // When the header repeats a name, the later field replaces the earlier one.
        for (std::size_t j = 0; j < fields.size() && j < header.size(); ++j)
            row.insert_or_assign(header[j], value_of(fields[j]));
        table.dict.push_back(std::move(row));
    }
    return table;
}
