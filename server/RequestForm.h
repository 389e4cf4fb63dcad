#pragma once
// Reading the form a request's body carries: an url-encoded body gives its fields, a
// multipart/form-data body its text parts (in order, as fields) and its file parts. Parsing is
// strict: a malformed body, or one with more than kMaxFormFields fields and parts, fails as a
// whole, so a handler never acts on a half-read form. Any other body is an empty form.
#include <optional>
#include <string>
#include <string_view>

#include "server/Exchange.h"

namespace server {

// The boundary of a multipart/form-data content type; nothing for any other type or a missing
// or malformed boundary.
std::optional<std::string> multipart_boundary(std::string_view content_type);

// The parts of a multipart body; the file parts' data point into `body`.
std::optional<Form> parse_multipart(std::string_view body, std::string_view boundary);

// The form of a body of `content_type`; the file parts' data point into `body`.
std::optional<Form> read_form(std::string_view content_type, std::string_view body);

}  // namespace server
