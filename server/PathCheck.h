#pragma once
// Checks that keep outside input from choosing where a path leads. A name is one path component:
// non-empty, without "/", "\\" or NUL, and neither "." nor "..". A relative path is a "/"-joined
// list of such names; anything absolute, empty-componented or climbing is refused as a whole.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

bool is_safe_name(std::string_view name);

// The components of `path` ("a/b/c.jpg"), or nothing when any component fails is_safe_name
// (which also refuses a leading "/", "//" and a trailing "/").
std::optional<std::vector<std::string>> split_safe_path(std::string_view path);

}  // namespace server
