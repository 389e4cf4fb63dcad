/*
 * Vets a name as a single path component, and cuts a file name at its last dot, so "a.tar.gz"
 * gives ".gz".
 */
#include "platform/engine/PathComponent.h"

namespace engine {

bool is_safe_path_component(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length 3 keeps the NUL in the set; read as a C string, the literal would end
    // before it.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string_view extension_of(std::string_view file_name) {
    const auto dot = file_name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : file_name.substr(dot);
}

}  // namespace engine
