#pragma once
// What a sprite name shows: the image "<name>.png" (or .jpg) of the sprites folder (setting
// "sprites_dir" of the engine's configuration, by default assets/sprites), else a drawn shape,
// named directly ("rect", "rounded", "circle", "ring", "triangle_right", "triangle_left",
// "triangle_up", "triangle_down") or through the folder's "shapes.json" ({"scene sprite name":
// "shape"}), else the placeholder, logged once per name. An empty name is a plain rectangle. A name
// that is not a plain file name never reaches the file system.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/widgets/Image.h"

namespace engine {
struct EngineConfig;
}

namespace render {

enum class Shape {
    rect,
    rounded,
    circle,
    ring,
    triangle_right,
    triangle_left,
    triangle_up,
    triangle_down
};

std::optional<Shape> parse_shape(std::string_view name);

struct SpriteSource {
    std::shared_ptr<const widgets::Image> image;  // an image or the placeholder
    Shape shape = Shape::rect;                    // when there is no image
};

class SpriteLibrary {
  public:
    explicit SpriteLibrary(std::filesystem::path folder);

    // The sprites folder an engine is configured with.
    static std::filesystem::path folder_of(const engine::EngineConfig& config);

    const SpriteSource& resolve(const std::string& name);

  private:
    SpriteSource find(const std::string& name);

    std::filesystem::path folder_;
    std::map<std::string, std::string, std::less<>> aliases_;
    std::map<std::string, SpriteSource, std::less<>> resolved_;
};

}  // namespace render
