#pragma once
// Pictures for tests: a PNG of one colour as bytes (what a server would send as a thumbnail;
// the decoders tell the format from the bytes, whatever the name), and the colour a decoded
// image shows in its middle. A binary that uses it links the render library.
#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/render/PngFile.h"
#include "platform/widgets/Image.h"
#include "tests/support/TempFolder.h"

namespace testkit {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline std::string png_bytes(Rgb colour, int width = 48, int height = 27) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) throw std::runtime_error("cannot make a picture");
    SDL_FillRect(surface, nullptr,
                 SDL_MapRGBA(surface->format, static_cast<Uint8>(colour.r),
                             static_cast<Uint8>(colour.g), static_cast<Uint8>(colour.b), 255));
    TempFolder folder;
    const std::filesystem::path file = folder / "picture.png";
    try {
        render::write_png(surface, file);
    } catch (...) {
        SDL_FreeSurface(surface);
        throw;
    }
    SDL_FreeSurface(surface);
    return read_all(file);
}

inline Rgb middle_colour(const widgets::Image& image) {
    const std::size_t at =
        (static_cast<std::size_t>(image.height / 2) * image.width + image.width / 2) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
}

}  // namespace testkit
