#pragma once
// Finds objects the way the scripted driver names them, active or not: "a/b/c" is a path of
// names from a top-level object (a leading "/" is allowed; same-named siblings are all tried),
// a bare name is the first object of that name anywhere (top-level objects in order, each
// subtree depth-first pre-order).
#include <string_view>

namespace engine {

class Engine;
class GameObject;

GameObject* resolve_object_path(const Engine& engine, std::string_view path);

}  // namespace engine
