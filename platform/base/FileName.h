#pragma once
// File names as the lesson code compares them.
#include <string_view>

namespace base {

// The extension of a file name: the text from its last "." on; empty when it has no ".".
std::string_view extension_of(std::string_view file_name);

}  // namespace base
