#pragma once
// The check every outside name (a file code, a content key from the server, a push payload or a
// cache file) passes before it becomes one component of a path: non-empty, no "/" or "\\", no NUL,
// and not "." or "..". A name that fails never reaches the file system.
#include <string_view>

namespace engine {

bool is_safe_path_component(std::string_view name);

// The extension of a file name: the text from its last "." on; empty when it has no ".".
std::string_view extension_of(std::string_view file_name);

}  // namespace engine
