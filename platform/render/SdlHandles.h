/*
 * One stateless deleter, overloaded on the pointer type, serves all four unique_ptr aliases; an
 * empty handle never calls it.
 */
#pragma once
// Owning handles for SDL objects, freed with their SDL function.
#include <SDL2/SDL.h>

#include <memory>

namespace render {

struct SdlDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    // SDL frees a renderer's textures along with it, so a TexturePtr must be reset before its
    // renderer goes, or it destroys a dangling texture.
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;

}  // namespace render
