/*
 * Feeds real encoded images to the texture widget and checks what it ends up showing. The tests
 * write a two-coloured picture into the fixture's folder, hand it over as a path or as bytes, and
 * inspect the decoded pixels. Input that cannot be decoded must leave the shared placeholder on
 * show and a warning in the log. The last test follows the engine's texture cache, where textures
 * showing the same file share one image until none of them holds it or the file is rewritten.
 */
#include "platform/widgets/Texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "WidgetTestSupport.h"
#include "platform/widgets/TextureCache.h"

namespace {

namespace fs = std::filesystem;
using widgets::Texture;

// A w x h image, red on the left half and blue on the right, written by SDL2_image.
fs::path write_image(const fs::path& file, int w, int h, bool jpeg) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    // The width is w - w / 2 and not w / 2, so that an odd width is blue up to its edge: for w = 5
    // the rectangle starts at 2 and is 3 wide.
    SDL_Rect right{w / 2, 0, w - w / 2, h};
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    const int result = jpeg ? IMG_SaveJPG(s, file.c_str(), 95) : IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    // An ASSERT would not compile in a function that returns a value, so a failed save is only
    // recorded and the path is returned all the same.
    EXPECT_EQ(result, 0) << IMG_GetError();
    return file;
}

std::vector<std::uint8_t> bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The empty braces become the end-of-stream iterator. A file that cannot be opened gives an
    // empty vector, not an error.
    return {std::istreambuf_iterator<char>(in), {}};
}

class Textures : public widgettest::WidgetTest {
  protected:
    Texture& texture(const std::string& name) { return make(name).add<Texture>(); }
    fs::path file(const std::string& name) const { return dir_.path() / name; }
};

TEST_F(Textures, PngAndJpegDecodeFromFilesAndBytes) {
    Texture& png = texture("png");
    ASSERT_TRUE(png.show_file(write_image(file("a.png"), 8, 4, false)));
    ASSERT_NE(png.image(), nullptr);
    EXPECT_EQ(png.image()->width, 8);
    EXPECT_EQ(png.image()->height, 4);
    EXPECT_FALSE(png.shows_placeholder());
    const auto& px = png.image()->rgba;
    EXPECT_EQ((std::vector<std::uint8_t>{px[0], px[1], px[2], px[3]}),
              (std::vector<std::uint8_t>{255, 0, 0, 255}));
    // Four bytes a pixel: column 7 starts at byte 28, and its blue channel is byte 30.
    EXPECT_EQ(px[7 * 4 + 2], 255);  // the last pixel of the first row is blue

    Texture& jpg = texture("jpg");
    const auto bytes = bytes_of(write_image(file("b.jpg"), 64, 32, true));
    ASSERT_TRUE(jpg.show_bytes(bytes, "b.jpg"));
    EXPECT_EQ(jpg.image()->width, 64);
    EXPECT_GT(jpg.image()->rgba[0], 200);  // red, give or take the compression
    EXPECT_LT(jpg.image()->rgba[2], 60);
}

TEST_F(Textures, WhatDoesNotDecodeShowsThePlaceholderAndIsLogged) {
    auto png = bytes_of(write_image(file("ok.png"), 8, 4, false));
    // The first half still carries the PNG signature, so the expected complaint is about decoding
    // and not about the format.
    std::vector<std::uint8_t> truncated(png.begin(), png.begin() + png.size() / 2);
    std::vector<std::uint8_t> huge = png;  // IHDR says 100000 x 4
    // The width is big-endian: 0x000186A0 = 100000. The chunk's checksum no longer matches, yet
    // the expected error is the size limit, so the size has to be judged before a decoder rejects
    // the header.
    huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x86, huge[19] = 0xA0;
    // A start marker, then a baseline frame header: length 0x0011, 8 bits per sample, height and
    // width 0xFFFF = 65535 each. No image data follows, so the header alone has to trigger the
    // limit.
    std::vector<std::uint8_t> jpeg_huge = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11,
                                           0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0x03};
    // A decoder skips the junk to the frame marker, so the check must find it there too.
    std::vector<std::uint8_t> jpeg_hidden_huge = {0xFF, 0xD8, 0xFF, 0x00, 0x00, 0xFE,
                                                  0x12, 0x34, 0xFF, 0xC0, 0x00, 0x11,
                                                  0x08, 0xFF, 0x3F, 0xE1, 0x00, 0x03};
    const std::string gif = "GIF89a\x01\x00\x01\x00";
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* error;
    } cases[] = {
        {"empty", {}, "not a JPEG or PNG"},
        {"text", {'h', 'e', 'l', 'l', 'o'}, "not a JPEG or PNG"},
        {"gif", std::vector<std::uint8_t>(gif.begin(), gif.end()), "not a JPEG or PNG"},
        {"truncated", truncated, "does not decode"},
        {"huge png", huge, "above the limit"},
        {"huge jpeg", jpeg_huge, "above the limit"},
        {"hidden huge jpeg", jpeg_hidden_huge, "above the limit"},
        {"broken jpeg", {0xFF, 0xD8, 0xFF, 0xE0, 0x00}, "does not decode"},
    };
    for (const auto& c : cases) {
        // One capture per case, so that a warning from an earlier case cannot satisfy the checks
        // of a later one.
        base::LogCapture log;
        Texture& t = texture(std::string("t_") + c.name);
        EXPECT_FALSE(t.show_bytes(c.bytes, c.name)) << c.name;
        EXPECT_TRUE(t.shows_placeholder()) << c.name;
        EXPECT_EQ(t.image(), widgets::placeholder_image());
        EXPECT_TRUE(log.contains(base::LogLevel::warning, c.error)) << c.name;
        // The object is called "t_gif" while its bytes are labelled "gif", so finding the prefixed
        // name shows that the warning names the object too.
        EXPECT_TRUE(log.contains(std::string("t_") + c.name)) << c.name;
    }
    base::LogCapture log;
    Texture& missing = texture("missing");
    EXPECT_FALSE(missing.show_file(file("none.jpg")));
    EXPECT_TRUE(missing.shows_placeholder());
    EXPECT_TRUE(log.contains("none.jpg cannot be read"));
}

TEST_F(Textures, TheCacheSharesAFileUntilNothingHoldsItOrTheFileChanges) {
    auto& cache = engine_.local<widgets::TextureCache>();
    const fs::path shared = write_image(file("s.png"), 8, 4, false);
    Texture& a = texture("a");
    Texture& b = texture("b");
    a.show_file(shared);
    b.show_file(shared);
    EXPECT_EQ(a.image(), b.image());
    EXPECT_EQ(cache.size(), 1u);
    engine_.release_unreferenced_assets();
    EXPECT_EQ(cache.size(), 1u);  // still shown
    // The two holders let go in different ways, one by taking no image and the other by being
    // destroyed. Both must count before the release may empty the cache.
    a.set_image(nullptr);
    engine_.destroy_immediate(b.object());
    engine_.release_unreferenced_assets();
    EXPECT_EQ(cache.size(), 0u);

    a.show_file(shared);
    const auto first = a.image();
    // The path stays the same while the width goes from 8 to 16, so a cache that looked at the
    // path alone would hand back the old image.
    write_image(shared, 16, 4, false);  // rewritten in place
    a.show_file(shared);
    EXPECT_NE(a.image(), first);
    EXPECT_EQ(a.image()->width, 16);
}

}  // namespace
