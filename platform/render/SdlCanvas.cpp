/*
 * Hands triangles to an SDL renderer and keeps a texture per image between frames. draw() asks
 * texture_of() for the texture, which creates, refreshes or reuses it, and end_frame() drops
 * entries whose image has expired. The cache holds images weakly, so it does not keep them alive.
 */
#include "platform/render/SdlCanvas.h"

#include <fmt/format.h>

#include "platform/base/Log.h"

namespace render {

void SdlCanvas::clear(SDL_Color color) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SDL_Texture* SdlCanvas::texture_of(const TextureRef& ref) {
    const widgets::Image& image = *ref.image;
    auto it = textures_.find(&image);
    // The key is an address, which a new image may reuse after the old one is freed. Comparing the
    // owners as well keeps it from getting the old picture.
    if (it == textures_.end() || it->second.image.lock() != ref.image) {
        SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                              SDL_TEXTUREACCESS_STATIC, image.width, image.height);
        if (made == nullptr) {
            base::log_warning(fmt::format("a {} x {} image cannot be drawn: {}", image.width,
                                          image.height, SDL_GetError()));
        } else {
            SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
            SDL_UpdateTexture(made, nullptr, image.rgba.data(), image.width * 4);
        }
        // A refused image keeps a null entry, so it is not tried again every frame.
        textures_[&image] = {ref.image, ref.revision, TexturePtr(made)};
        return made;
    }
    Entry& entry = it->second;
    // A refused image has no texture to refresh. The upload replaces the whole picture within the
    // existing texture.
    if (entry.texture && entry.revision != ref.revision) {
        SDL_UpdateTexture(entry.texture.get(), nullptr, image.rgba.data(), image.width * 4);
        entry.revision = ref.revision;
    }
    return entry.texture.get();
}

void SdlCanvas::draw(const TextureRef& texture, std::span<const SDL_Vertex> vertices,
                     std::span<const int> indices, const std::optional<SDL_Rect>& clip) {
    SDL_Texture* t = nullptr;
    if (texture.image) {
        t = texture_of(texture);
        // A refused image draws nothing, whereas no image at all draws plain vertex colours.
        if (t == nullptr) return;
    }
    // The renderer remembers its clip, so it is set or lifted for each call.
    SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
    SDL_RenderGeometry(renderer_, t, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void SdlCanvas::end_frame() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    std::erase_if(textures_, [](const auto& entry) { return entry.second.image.expired(); });
}

}  // namespace render
