/*
 * Resolves a bare name or a slash-separated path to an object, trying the top-level objects in
 * order. A bare name searches whole subtrees, while a path is split first and then matched one
 * level per part. Any slash selects path matching, so "/a" finds only a top-level "a".
 */
#include "platform/engine/ObjectPath.h"

#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace engine {
namespace {

GameObject* first_named(GameObject& object, std::string_view name) {
    if (object.name() == name) return &object;
    return object.find_descendant(name);
}

// Backtracks: for "a/b/c", a first "b" without a "c" does not end the search, and the next "b" is
// tried.
GameObject* follow(GameObject& object, const std::vector<std::string_view>& parts,
                   std::size_t index) {
    if (object.name() != parts[index]) return nullptr;
    if (index + 1 == parts.size()) return &object;
    for (std::size_t i = 0; i < object.child_count(); ++i)
        if (GameObject* found = follow(object.child(i), parts, index + 1)) return found;
    return nullptr;
}

}  // namespace

GameObject* resolve_object_path(const Engine& engine, std::string_view path) {
    if (path.empty()) return nullptr;
    if (path.find('/') == std::string_view::npos) {
        for (GameObject* root : engine.roots())
            if (GameObject* found = first_named(*root, path)) return found;
        return nullptr;
    }
    if (path.front() == '/') path.remove_prefix(1);
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find('/', start);
        // For the last part slash is npos, and substr cuts the oversized length at the end of the
        // path.
        parts.push_back(path.substr(start, slash - start));
        // Rejects "a//b", "a/" and a lone "/".
        if (parts.back().empty()) return nullptr;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    for (GameObject* root : engine.roots())
        if (GameObject* found = follow(*root, parts, 0)) return found;
    return nullptr;
}

}  // namespace engine
