/*
 * Cuts the extension, dot included, from a file name: "a.tar.gz" gives ".gz".
 */
#include "platform/base/FileName.h"

namespace base {

std::string_view extension_of(std::string_view file_name) {
    const auto dot = file_name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : file_name.substr(dot);
}

}  // namespace base
