/*
 * Splits url-encoded text into fields and decodes them, giving up on the whole text at the first
 * error. Splitting comes before decoding, so an escaped "&" or "=" stays part of its value:
 * "x=a%26b" is one field with the value "a&b".
 */
#include "server/FormFields.h"

namespace server {
namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Cannot be mistaken for a digit, so the caller tests for a negative value.
    return -1;
}

}  // namespace

std::optional<std::string> percent_decode(std::string_view text, bool plus_is_space) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // Both digits must lie inside the text: "%4" fails here, while "%41" has its last
            // digit at i + 2 = 2, below the size of 3.
            if (i + 2 >= text.size()) return std::nullopt;
            int high = hex_value(text[i + 1]);
            int low = hex_value(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            // "%2F" gives 2 * 16 + 15 = 47, the "/" character.
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else if (c == '+' && plus_is_space) {
            out.push_back(' ');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::optional<FormFields> FormFields::parse_urlencoded(std::string_view text) {
    FormFields result;
    std::size_t start = 0;
    // `start` may equal the size, as after the "&" that ends "a=1&"; the last piece is then empty
    // and skipped. Empty text likewise gives an empty form, not a failure.
    while (start <= text.size()) {
        std::size_t amp = text.find('&', start);
        std::string_view piece = text.substr(
            start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
        if (!piece.empty()) {
            // Only the first "=" divides, so "a=b=c" has the value "b=c". Without one, substr(0,
            // npos) takes the whole piece as the name.
            std::size_t eq = piece.find('=');
            auto name = percent_decode(piece.substr(0, eq), true);
            auto value = percent_decode(
                eq == std::string_view::npos ? std::string_view() : piece.substr(eq + 1), true);
            // The count is tested before adding, so exactly kMaxFormFields fields pass and one
            // more fails.
            if (!name || !value || result.fields_.size() >= kMaxFormFields) return std::nullopt;
            result.add(std::move(*name), std::move(*value));
        }
        if (amp == std::string_view::npos) break;
        start = amp + 1;
    }
    return result;
}

void FormFields::add(std::string name, std::string value) {
    fields_.emplace_back(std::move(name), std::move(value));
}

// True for a field sent with an empty value too, since first() tells that apart from an absent
// one.
bool FormFields::has(std::string_view name) const {
    return first(name).has_value();
}

std::optional<std::string> FormFields::first(std::string_view name) const {
    for (const auto& [key, value] : fields_)
        if (key == name) return value;
    return std::nullopt;
}

std::vector<std::string> FormFields::all(std::string_view name) const {
    std::vector<std::string> values;
    for (const auto& [key, value] : fields_)
        if (key == name) values.push_back(value);
    return values;
}

}  // namespace server
