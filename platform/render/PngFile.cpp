/*
 * Saves a surface under a ".part" name and renames it over the target; if either step fails, the
 * partial file is removed before the exception leaves.
 */
#include "platform/render/PngFile.h"

#include <SDL2/SDL_image.h>

#include <stdexcept>

#include <fmt/format.h>

namespace render {

void write_png(SDL_Surface* surface, const std::filesystem::path& file) {
    std::filesystem::path temporary = file;
    temporary += ".part";
    if (IMG_SavePNG(surface, temporary.c_str()) != 0) {
        // Copied first, because the message sits in SDL's own error buffer.
        const std::string reason = IMG_GetError();
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw std::runtime_error(
            fmt::format("cannot write the screenshot {}: {}", file.string(), reason));
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        throw std::runtime_error(fmt::format("cannot write the screenshot {}", file.string()));
    }
}

}  // namespace render
