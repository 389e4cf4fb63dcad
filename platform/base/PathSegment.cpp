#include "platform/base/PathSegment.h"

namespace base {

bool is_safe_path_segment(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

}  // namespace base
