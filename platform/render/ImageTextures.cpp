/*
 * Uploads an image the first time it is asked for and hands back the same texture while the image
 * lives. The map owns the textures, so a returned pointer lasts no longer than its entry.
 */
#include "platform/render/ImageTextures.h"

#include <fmt/format.h>

#include "platform/engine/Log.h"

namespace render {

SDL_Texture* ImageTextures::texture(const std::shared_ptr<const widgets::Image>& image) {
    if (!image) return nullptr;
    auto it = textures_.find(image.get());
    // A new image can be given the address of one that is gone; the weak pointer tells them apart,
    // and the old entry is then replaced.
    if (it != textures_.end() && it->second.image.lock() == image) return it->second.texture.get();
    SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                          SDL_TEXTUREACCESS_STATIC, image->width, image->height);
    if (made == nullptr) {
        engine::log_warning(fmt::format("a {} x {} image cannot be drawn: {}", image->width,
                                        image->height, SDL_GetError()));
    } else {
        SDL_UpdateTexture(made, nullptr, image->rgba.data(), image->width * 4);
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    }
    // A refused image keeps a null entry, so it is not tried again every frame.
    textures_[image.get()] = {image, TexturePtr(made)};
    return made;
}

void ImageTextures::end_frame() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second.image.expired(); });
}

}  // namespace render
