/*
 * Vets one path segment; the explicit length 3 keeps the NUL among the rejected characters.
 */
#include "platform/engine/PathSegment.h"

namespace engine {

bool is_safe_path_segment(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace engine
