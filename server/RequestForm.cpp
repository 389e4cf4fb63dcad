/*
 * Cuts the media type out of a content-type text, compares it without regard to case and parses
 * url-encoded bodies. The views returned point into the caller's text and must not outlive it.
 */
#include "server/RequestForm.h"

#include <cctype>

namespace server {

char ascii_lower(char c) {
    // tolower is undefined for negative values, which a plain char can hold for bytes above 127,
    // hence the cast.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool same_letters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    return true;
}

std::string_view trim_blanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::string_view media_type(std::string_view content_type) {
    // Without a ';' find() gives npos and the whole text is taken. "text/plain ; charset=x" gives
    // "text/plain".
    return trim_blanks(content_type.substr(0, content_type.find(';')));
}

bool is_urlencoded(std::string_view content_type) {
    return same_letters(media_type(content_type), "application/x-www-form-urlencoded");
}

bool is_multipart(std::string_view content_type) {
    return same_letters(media_type(content_type), "multipart/form-data");
}

// An empty form and nothing differ: the first means there were no fields to read, the second that
// the body was malformed.
std::optional<Form> read_form(std::string_view content_type, std::string_view body) {
    if (!is_urlencoded(content_type)) return Form{};
    auto fields = FormFields::parse_urlencoded(body);
    if (!fields) return std::nullopt;
    return Form{std::move(*fields), {}};
}

}  // namespace server
