/*
 * Builds a JSON value by recursing from each root of the engine down through its children, then
 * prints it to a file. The whole text is rendered before the file is opened, so an exception while
 * building it leaves an existing file as it was.
 */
#include "platform/engine/TreeDump.h"

#include <fstream>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/engine/Engine.h"
#include "platform/engine/TextHolder.h"

namespace engine {
namespace {

nlohmann::json vector_json(Vec3 v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}

nlohmann::json node_json(const GameObject& object) {
    nlohmann::json node = {
        {"name", object.name()},
        {"active", object.active_self()},
        {"active_in_hierarchy", object.active_in_hierarchy()},
        {"position", vector_json(object.local_position())},
        {"world", vector_json(object.world_position())},
        {"scale", vector_json(object.local_scale())},
    };
    // Untagged objects have no "tag" key and objects without a text holder no "text" key; a holder
    // showing nothing still gives an empty "text".
    if (!object.tag().empty()) node["tag"] = object.tag();
    if (const TextHolder* text = text_holder_of(object)) node["text"] = text->shown_text();
    nlohmann::json children = nlohmann::json::array();
    for (std::size_t i = 0; i < object.child_count(); ++i)
        children.push_back(node_json(object.child(i)));
    node["children"] = std::move(children);
    return node;
}

}  // namespace

nlohmann::json dump_tree(const Engine& engine) {
    nlohmann::json objects = nlohmann::json::array();
    for (const GameObject* root : engine.roots())
        objects.push_back(node_json(*root));
    return {{"scene", engine.active_scene_name()},
            {"screen", nlohmann::json::array({engine.screen().width(), engine.screen().height()})},
            {"objects", std::move(objects)}};
}

void write_tree_dump(const Engine& engine, const std::filesystem::path& file) {
    // Texts from scenes may hold invalid UTF-8; replace rather than fail the dump.
    const std::string text =
        dump_tree(engine).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text << '\n';
    // Closing flushes the buffer, so a late write error such as a full disk shows in the stream
    // state tested next. A failed open sets the same state.
    out.close();
    if (!out) throw std::runtime_error(fmt::format("cannot write the dump {}", file.string()));
}

}  // namespace engine
