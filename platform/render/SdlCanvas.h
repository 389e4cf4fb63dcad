#pragma once
// A canvas on an SDL renderer (the window's): each image becomes a texture of the renderer on
// first use, is uploaded again when its revision changes, and is dropped once the image is gone.
#include <map>

#include "platform/render/Canvas.h"
#include "platform/render/SdlHandles.h"

namespace render {

class SdlCanvas : public Canvas {
  public:
    explicit SdlCanvas(SDL_Renderer* renderer) : renderer_(renderer) {}

    void clear(SDL_Color color) override;
    void draw(const TextureRef& texture, std::span<const SDL_Vertex> vertices,
              std::span<const int> indices, const std::optional<SDL_Rect>& clip) override;
    void end_frame() override;

  private:
    struct Entry {
        std::weak_ptr<const widgets::Image> image;
        std::uint64_t revision = 0;
        TexturePtr texture;
    };
    // nullptr when the renderer refuses the image (logged once).
    SDL_Texture* texture_of(const TextureRef& ref);

    SDL_Renderer* renderer_;
    std::map<const widgets::Image*, Entry> textures_;
};

}  // namespace render
