#pragma once
// Writes a surface as a PNG file: to a temporary name beside it, then renamed into place, so a
// reader never sees half a picture. Throws std::runtime_error naming the file and the reason.
#include <SDL2/SDL.h>

#include <filesystem>

namespace render {

void write_png(SDL_Surface* surface, const std::filesystem::path& file);

}  // namespace render
