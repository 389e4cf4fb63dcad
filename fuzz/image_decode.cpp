// Thumbnails and pictures arrive from the network and from files: any bytes must decode into a
// whole image or fail with a message, never crash or allocate past the size limit.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/widgets/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const widgets::DecodeResult result = widgets::decode_image(std::span(data, size));
    if (result.image) {
        const widgets::Image& image = *result.image;
        if (image.width <= 0 || image.height <= 0 || image.width > widgets::kMaxImageSide ||
            image.height > widgets::kMaxImageSide ||
            image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
            __builtin_trap();
    } else if (result.error.empty()) {
        __builtin_trap();
    }
    return 0;
}
