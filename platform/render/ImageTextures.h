#pragma once
// GPU textures of decoded images for one SDL renderer, made on first draw and dropped once
// their image is gone (checked at end_frame), so the texture cache's trim frees them too.
#include <SDL2/SDL.h>

#include <map>
#include <memory>

#include "platform/render/SdlHandles.h"
#include "platform/widgets/Image.h"

namespace render {

class ImageTextures {
  public:
    explicit ImageTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

    // nullptr when the renderer refuses the image (logged once per image).
    SDL_Texture* texture(const std::shared_ptr<const widgets::Image>& image);
    void end_frame();
    std::size_t size() const { return textures_.size(); }

  private:
    struct Entry {
        std::weak_ptr<const widgets::Image> image;
        TexturePtr texture;
    };

    SDL_Renderer* renderer_;
    std::map<const widgets::Image*, Entry> textures_;
};

}  // namespace render
