// Thumbnails and pictures arrive from the network and from files: any bytes must decode into a
// whole image or fail with a message, never crash or allocate past the size limit.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/widgets/Image.h"

// SDL keeps its error text in a buffer made on the first error and the image library starts its
// decoders on first use; both happen here, once, so no input is blamed for them as a leak.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::uint8_t broken_jpeg[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00};
    (void)widgets::decode_image(broken_jpeg);
    return 0;
}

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
