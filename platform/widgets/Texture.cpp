/*
 * Fills a texture from a file, by way of the engine's shared cache, or from encoded bytes, which
 * go straight to the decoder. Both paths end in show, which takes a null image as the sign of
 * failure.
 */
#include "platform/widgets/Texture.h"

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/TextureCache.h"

namespace widgets {

bool Texture::show_file(const std::filesystem::path& file) {
    return show(engine().local<TextureCache>().load(file), file.string());
}

bool Texture::show_bytes(std::span<const std::uint8_t> bytes, std::string_view origin) {
    return show(decode_image(bytes), origin);
}

bool Texture::show(DecodeResult result, std::string_view origin) {
    if (result.image) {
        image_ = std::move(result.image);
        return true;
    }
    base::log_warning(fmt::format("texture on '{}' shows a placeholder: {} ({})", object().name(),
                                  result.error, origin));
    image_ = placeholder_image();
    return false;
}

}  // namespace widgets
