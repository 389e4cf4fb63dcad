/*
 * Looks up templates in a sorted map and files under one folder. File paths are checked part by
 * part before they are joined to the folder, while template paths are plain map keys and need no
 * check.
 */
#include "platform/engine/Resources.h"

#include "platform/base/PathSegment.h"
#include "platform/engine/Engine.h"

namespace engine {
namespace {

// Every part between slashes is a plain name, so the path stays inside the folder.
bool stays_inside(std::string_view path) {
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find('/', start);
        // For the last part slash is npos, and the huge length makes substr run to the end. Empty
        // parts fail, so "/a", "a//b" and "a/" are refused.
        if (!base::is_safe_path_segment(path.substr(start, slash - start))) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

}  // namespace

Resources::Resources(Engine& engine) : Resources(engine.config().resources_dir) {}

Resources::Resources(std::filesystem::path folder)
    : folder_(folder.empty() ? std::filesystem::path(VESK_ASSETS_DIR) / "resources"
                             : std::move(folder)) {}

void Resources::add_template(std::string path, Template source) {
    // Replacing assigns in place, so pointers from find_template stay valid and show the new
    // template.
    templates_.insert_or_assign(std::move(path), std::move(source));
}

const Template* Resources::find_template(std::string_view path) const {
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : &it->second;
}

std::vector<const Template*> Resources::templates_in(std::string_view folder) const {
    const std::string prefix = folder.empty() ? "" : std::string(folder) + "/";
    std::vector<const Template*> found;
    // Keys sharing a prefix are neighbours in the sorted map. For "a" the prefix is "a/"; "a/b/c"
    // has a slash after it and is skipped.
    for (auto it = templates_.lower_bound(prefix);
         it != templates_.end() && it->first.starts_with(prefix); ++it)
        if (it->first.find('/', prefix.size()) == std::string::npos) found.push_back(&it->second);
    return found;
}

std::optional<std::filesystem::path> Resources::find_file(
    std::string_view path, const std::vector<std::string_view>& extensions) const {
    if (!stays_inside(path)) return std::nullopt;
    for (std::string_view extension : extensions) {
        std::filesystem::path file = folder_ / (std::string(path) + std::string(extension));
        std::error_code ec;
        // With the error code, a file that cannot be examined counts as missing instead of
        // throwing.
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

}  // namespace engine
