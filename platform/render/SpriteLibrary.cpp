/*
 * Turns sprite names into an image or a shape. The constructor reads the folder's aliases once;
 * resolve() answers from its cache and calls find() for a name it has not met. find() tries image
 * files first, then aliases, then shape names, and ends at the placeholder.
 */
#include "platform/render/SpriteLibrary.h"

#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/base/PathSegment.h"
#include "platform/engine/Engine.h"

namespace render {

std::optional<Shape> parse_shape(std::string_view name) {
    static const std::map<std::string_view, Shape> shapes = {
        {"rect", Shape::rect},
        {"rounded", Shape::rounded},
        {"circle", Shape::circle},
        {"ring", Shape::ring},
        {"triangle_right", Shape::triangle_right},
        {"triangle_left", Shape::triangle_left},
        {"triangle_up", Shape::triangle_up},
        {"triangle_down", Shape::triangle_down},
    };
    const auto it = shapes.find(name);
    if (it == shapes.end()) return std::nullopt;
    return it->second;
}

std::filesystem::path SpriteLibrary::folder_of(const engine::EngineConfig& config) {
    return config.settings.get_string(
        "sprites_dir", (std::filesystem::path(VESK_ASSETS_DIR) / "sprites").string());
}

SpriteLibrary::SpriteLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {
    const std::filesystem::path file = folder_ / "shapes.json";
    std::ifstream in(file);
    // A folder without the file is normal and passes silently.
    if (!in) return;
    // With exceptions off, broken JSON yields a discarded value, which is not an object and so
    // meets the same warning.
    const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    if (!table.is_object()) {
        base::log_warning(
            fmt::format("{} is not a JSON object: no sprite shapes from it", file.string()));
        return;
    }
    for (const auto& [name, shape] : table.items()) {
        // Only names parse_shape() accepts are stored; find() relies on this when it dereferences
        // the result unchecked.
        if (shape.is_string() && parse_shape(shape.get<std::string>()))
            aliases_[name] = shape.get<std::string>();
        else
            base::log_warning(fmt::format("{}: \"{}\" names no shape", file.string(), name));
    }
}

const SpriteSource& SpriteLibrary::resolve(const std::string& name) {
    // Placeholders are cached too, so a missing file is not looked for again and a file added
    // later is not noticed. References into a std::map stay valid as entries are added.
    if (auto it = resolved_.find(name); it != resolved_.end()) return it->second;
    return resolved_.emplace(name, find(name)).first->second;
}

SpriteSource SpriteLibrary::find(const std::string& name) {
    if (name.empty()) return {nullptr, Shape::rect};
    if (base::is_safe_path_segment(name)) {
        for (const char* extension : {".png", ".jpg", ".jpeg"}) {
            const std::filesystem::path file = folder_ / (name + extension);
            std::error_code ec;
            if (!std::filesystem::is_regular_file(file, ec)) continue;
            // The first file that exists settles the name: if the .png cannot be decoded, a .jpg
            // beside it is not tried.
            widgets::DecodeResult decoded = widgets::decode_image_file(file);
            if (decoded.image) return {decoded.image, Shape::rect};
            base::log_warning(
                fmt::format("sprite \"{}\" is drawn as a placeholder: {}", name, decoded.error));
            return {widgets::placeholder_image(), Shape::rect};
        }
    }
    // Aliases come before direct names, so an entry {"circle": "ring"} makes "circle" draw a ring.
    if (auto it = aliases_.find(name); it != aliases_.end())
        return {nullptr, *parse_shape(it->second)};
    if (auto shape = parse_shape(name)) return {nullptr, *shape};
    base::log_warning(
        fmt::format("sprite \"{}\" has no image in {} and names no shape: drawn as a "
                    "placeholder",
                    name, folder_.string()));
    return {widgets::placeholder_image(), Shape::rect};
}

}  // namespace render
