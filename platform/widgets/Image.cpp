/*
 * Turns JPEG or PNG bytes into tightly packed RGBA rows, and builds the checkerboard shown in
 * place of failed images. Decoding goes through gates in a fixed order: the format by its first
 * bytes, the data length, the declared size, then the size really decoded. Each failure returns a
 * null image with a message, and the file variant adds the path to it. SDL surfaces live only
 * inside the decode; the result owns its own copy of the pixels.
 */
#include "platform/widgets/Image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <utility>

#include <fmt/format.h>

namespace widgets {
namespace {

// A side of 16 with cells of 4 gives four cells each way.
constexpr int kPlaceholderSide = 16;
constexpr int kPlaceholderCell = 4;

// Sniffed from the first bytes, so other formats are refused rather than misread.
const char* format_of(std::span<const std::uint8_t> b) {
    // The length is tested before the bytes, so short or empty data falls through to nullptr.
    // Callers tell the formats apart by the first letter of the name returned.
    static constexpr std::uint8_t png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (b.size() >= sizeof png && std::memcmp(b.data(), png, sizeof png) == 0) return "PNG";
    if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return "JPG";
    return nullptr;
}

// The caller must make sure that at + 1 is inside the data.
unsigned be16(std::span<const std::uint8_t> b, std::size_t at) {
    return (static_cast<unsigned>(b[at]) << 8) | b[at + 1];
}

// The largest size the data declares, read before decoding so a huge declared size allocates
// nothing. A JPEG decoder skips bytes it cannot read until the next marker, so every frame
// marker anywhere counts (the coded data escapes its 0xFF bytes, so none hides there). Zero
// when nothing is declared (the decoder then reports the damage).
std::pair<unsigned, unsigned> declared_size(std::span<const std::uint8_t> b, bool png) {
    if (png) {
        // Width and height are the two big-endian 32-bit numbers at offsets 16 and 20, so 24 bytes
        // are needed. Bytes 00 00 02 80 join as (0 << 16) | 640 = 640.
        if (b.size() < 24) return {0, 0};
        return {(be16(b, 16) << 16) | be16(b, 18), (be16(b, 20) << 16) | be16(b, 22)};
    }
    unsigned w = 0, h = 0;
    // The height is at offset 5 from the 0xFF and the width at offset 7, so the last byte read is
    // at + 8.
    for (std::size_t at = 0; at + 9 <= b.size(); ++at) {
        if (b[at] != 0xFF) continue;
        const std::uint8_t marker = b[at + 1];
        // C4, C8 and CC lie inside the range of frame markers but do not start a frame.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (!frame) continue;
        // Each side keeps its own maximum, so a small frame header cannot hide a larger one
        // elsewhere in the data.
        h = std::max(h, be16(b, at + 5));
        w = std::max(w, be16(b, at + 7));
    }
    return {w, h};
}

void start_image_library() {
    // Initialisation of a static local runs once even when several threads decode at the same
    // time. The result of IMG_Init is not kept, because a missing codec shows up as a failed load.
    static const bool started = [] {
        IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
        return true;
    }();
    (void)started;
}

}  // namespace

DecodeResult decode_image(std::span<const std::uint8_t> bytes) {
    const char* format = format_of(bytes);
    if (format == nullptr) return {nullptr, "not a JPEG or PNG image"};
    // SDL takes the length as an int, so a larger value would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return {nullptr, "the image data is too large"};
    const auto [w, h] = declared_size(bytes, format[0] == 'P');
    if (w > kMaxImageSide || h > kMaxImageSide)
        return {nullptr, fmt::format("the image is {} x {}, above the limit of {} a side", w, h,
                                     kMaxImageSide)};
    start_image_library();
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr)
        return {nullptr, fmt::format("cannot read the bytes: {}", SDL_GetError())};
    // The format's own loader: the generic one would try every format whose mark it finds
    // anywhere in the data (an "<svg" inside a JPEG, for one).
    SDL_Surface* decoded = format[0] == 'P' ? IMG_LoadPNG_RW(source) : IMG_LoadJPG_RW(source);
    // The loaders leave the source open, so it is closed here whether or not the decode worked.
    SDL_RWclose(source);
    if (decoded == nullptr)
        return {nullptr, fmt::format("the {} data does not decode: {}", format, IMG_GetError())};
    // Checked again on the real surface, since the declared size may have been absent (0 x 0
    // passes the first check) or different.
    if (decoded->w <= 0 || decoded->h <= 0 || decoded->w > kMaxImageSide ||
        decoded->h > kMaxImageSide) {
        // The message reads the surface, so it is built before the surface is freed.
        const std::string error = fmt::format("the image is {} x {}, above the limit of {} a side",
                                              decoded->w, decoded->h, kMaxImageSide);
        SDL_FreeSurface(decoded);
        return {nullptr, error};
    }
    // RGBA32 means the bytes lie in memory as r, g, b, a on either byte order, which is the layout
    // Image promises.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (rgba == nullptr)
        return {nullptr, fmt::format("cannot convert the image: {}", SDL_GetError())};
    auto image = std::make_shared<Image>();
    image->width = rgba->w;
    image->height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    image->rgba.resize(row * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be longer than width x 4, while Image has no
    // padding between rows.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image->rgba.data() + row * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch),
                    row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return {std::move(image), {}};
}

// An empty file is not a read error here; it reaches decode_image() with no bytes and is refused
// as neither format.
DecodeResult decode_image_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {nullptr, fmt::format("{} cannot be read", file.string())};
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    if (in.bad()) return {nullptr, fmt::format("{} cannot be read", file.string())};
    DecodeResult result = decode_image(bytes);
    if (!result.image) result.error = fmt::format("{}: {}", file.string(), result.error);
    return result;
}

std::shared_ptr<const Image> placeholder_image() {
    static const std::shared_ptr<const Image> image = [] {
        auto made = std::make_shared<Image>();
        made->width = made->height = kPlaceholderSide;
        made->placeholder = true;
        made->rgba.resize(kPlaceholderSide * kPlaceholderSide * 4);
        for (int y = 0; y < kPlaceholderSide; ++y)
            for (int x = 0; x < kPlaceholderSide; ++x) {
                // Cells alternate by the parity of column plus row: (5, 2) is in cell 1 + 0 = 1
                // and is black, (5, 6) in cell 1 + 1 = 2 and is magenta.
                const bool magenta = ((x / kPlaceholderCell) + (y / kPlaceholderCell)) % 2 == 0;
                std::uint8_t* p =
                    &made->rgba[static_cast<std::size_t>(y * kPlaceholderSide + x) * 4];
                p[0] = magenta ? 255 : 0;
                p[1] = 0;
                p[2] = magenta ? 255 : 0;
                p[3] = 255;
            }
        return made;
    }();
    return image;
}

}  // namespace widgets
