/*
 * Splits and checks relative paths, leaving the rule for a single component to the shared base
 * helper.
 */
#include "server/PathCheck.h"

#include "platform/base/PathSegment.h"

namespace server {

bool is_safe_name(std::string_view name) {
    return base::is_safe_path_segment(name);
}

std::optional<std::vector<std::string>> split_safe_path(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = path.find('/', start);
        std::string_view part = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Splitting "a//b" yields an empty middle part, which fails here and refuses the whole
        // path.
        if (!is_safe_name(part)) return std::nullopt;
        parts.emplace_back(part);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return parts;
}

// Cuts at either slash: "a\b/c.png" gives "c.png", and a trailing slash gives an empty name.
std::string_view base_name(std::string_view name) {
    std::size_t slash = name.find_last_of("/\\");
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

}  // namespace server
