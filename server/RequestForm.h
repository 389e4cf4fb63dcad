#pragma once
// Reading the form a request's body carries, and the pieces of content-type text both form
// readers share. An url-encoded body gives its fields; parsing is strict, so a handler never acts
// on a half-read form. Multipart bodies are read as they arrive (MultipartReader.h).
#include <optional>
#include <string>
#include <string_view>

#include "server/Exchange.h"

namespace server {

char ascii_lower(char c);
// Equal but for the case of ASCII letters.
bool same_letters(std::string_view a, std::string_view b);
// Without leading and trailing spaces and tabs.
std::string_view trim_blanks(std::string_view text);
// The media type of a content type, without its parameters.
std::string_view media_type(std::string_view content_type);

bool is_urlencoded(std::string_view content_type);
bool is_multipart(std::string_view content_type);

// The form of an url-encoded body; nothing when it is malformed. Any other body is an empty form
// here (a multipart one is read by MultipartReader).
std::optional<Form> read_form(std::string_view content_type, std::string_view body);

}  // namespace server
