#pragma once
// The object tree as JSON, for the scripted driver's `dump` and for looking at a scene without
// a window: {"scene": name, "screen": [w, h], "objects": [node...]}, each node with "name",
// "active" (own flag), "active_in_hierarchy", "tag" (when set), "position" (local), "world"
// (world position), "scale" (local), "text" (when the object shows text) and "children".
#include <filesystem>

#include <nlohmann/json.hpp>

namespace engine {

class Engine;

nlohmann::json dump_tree(const Engine& engine);
// Throws std::runtime_error naming the file when it cannot be written.
void write_tree_dump(const Engine& engine, const std::filesystem::path& file);

}  // namespace engine
