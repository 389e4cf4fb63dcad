#pragma once
// The check every name from outside (a file code, a content key) passes before it becomes a path
// component or a URL segment: not empty, no "/", "\", NUL, and not "." or "..". A name that
// passes becomes a URL segment percent-encoded: every byte but letters, digits and "-._~".
#include <string>
#include <string_view>

namespace base {

bool is_safe_path_segment(std::string_view name);
std::string url_segment(std::string_view name);

}  // namespace base
