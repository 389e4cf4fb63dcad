#pragma once
// Where FrameDrawer's triangles go. A canvas takes batches of triangles that share one texture
// (or none) and one clip rectangle, in target pixels (top-left origin, y down), with a colour per
// vertex that multiplies the texture, blended over what is there. Textures are CPU images: the
// window's canvas uploads them to its renderer, the off-screen canvas samples them itself.
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "platform/widgets/Color.h"
#include "platform/widgets/Image.h"

namespace render {

// An image and its revision when drawn (glyph pages grow, video pictures are rewritten).
struct TextureRef {
    std::shared_ptr<const widgets::Image> image;
    std::uint64_t revision = 0;

    bool same_as(const TextureRef& o) const { return image == o.image && revision == o.revision; }
};

class Canvas {
  public:
    virtual ~Canvas() = default;

    virtual void clear(SDL_Color color) = 0;
    // `texture.image` null: the vertex colours alone. `clip` null: the whole target.
    virtual void draw(const TextureRef& texture, std::span<const SDL_Vertex> vertices,
                      std::span<const int> indices, const std::optional<SDL_Rect>& clip) = 0;
    // Lets go of what the frame's images no longer need.
    virtual void end_frame() {}
};

}  // namespace render
