// Decoding on the decoder's own thread: a result is seen only once a frame has picked it up, a
// dropped ticket discards its job, and bad data is an error, never a crash.
#include "platform/widgets/ImageDecoder.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <chrono>
#include <functional>
#include <thread>

#include "WidgetTestSupport.h"
#include "tests/support/Drive.h"

namespace {

// The decoder's thread runs on the real clock: frames are given a millisecond each, up to this.
constexpr int kFrameLimit = 10000;

::testing::AssertionResult frames_until_done(engine::Engine& engine,
                                             const std::function<bool()>& done) {
    return testkit::frames_until(
        engine,
        [&] {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return false;
        },
        kFrameLimit);
}

// A small PNG of the given size, written by SDL_image.
std::vector<std::uint8_t> png_bytes(const std::filesystem::path& file, int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 30, 40, 255));
    IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
    const std::string bytes = testkit::read_all(file);
    return {bytes.begin(), bytes.end()};
}

class ImageDecoder : public widgettest::WidgetTest {
  protected:
    widgets::ImageDecoder& decoder() { return engine_.local<widgets::ImageDecoder>(); }
};

TEST_F(ImageDecoder, ResultArrivesThroughAFrameNotBeforeIt) {
    const auto bytes = png_bytes(dir_ / "a.png", 32, 16);
    widgets::DecodeTicket ticket = decoder().decode(bytes, "a.png");
    // However long the thread takes, nothing shows until a frame picks it up.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(ticket.is_done());
    ASSERT_TRUE(frames_until_done(engine_, [&] { return ticket.is_done(); }));
    ASSERT_NE(ticket.result().image, nullptr) << ticket.result().error;
    EXPECT_EQ(ticket.result().image->width, 32);
    EXPECT_EQ(ticket.result().image->height, 16);
    EXPECT_EQ(decoder().pending(), 0u);

    widgets::DecodeTicket from_file = decoder().decode_file(dir_ / "a.png");
    ASSERT_TRUE(frames_until_done(engine_, [&] { return from_file.is_done(); }));
    EXPECT_NE(from_file.result().image, nullptr);
}

TEST_F(ImageDecoder, BadDataAndMissingFilesAreErrorsNamingTheirOrigin) {
    // Cut short: the image library itself reports the damage, on the decoder's thread.
    std::vector<std::uint8_t> cut = png_bytes(dir_ / "cut.png", 64, 64);
    cut.resize(cut.size() / 2);
    widgets::DecodeTicket truncated = decoder().decode(cut, "cut.png");
    widgets::DecodeTicket bad = decoder().decode({1, 2, 3, 4}, "thumbs/x.jpg");
    widgets::DecodeTicket missing = decoder().decode_file(dir_ / "none.jpg");
    ASSERT_TRUE(frames_until_done(
        engine_, [&] { return bad.is_done() && missing.is_done() && truncated.is_done(); }));
    EXPECT_EQ(bad.result().image, nullptr);
    EXPECT_NE(bad.result().error.find("thumbs/x.jpg"), std::string::npos) << bad.result().error;
    EXPECT_EQ(missing.result().image, nullptr);
    EXPECT_FALSE(missing.result().error.empty());
    EXPECT_EQ(truncated.result().image, nullptr);
    EXPECT_NE(truncated.result().error.find("cut.png"), std::string::npos);
}

TEST_F(ImageDecoder, DroppedTicketsDiscardTheirJobs) {
    const auto bytes = png_bytes(dir_ / "b.png", 64, 64);
    std::vector<widgets::DecodeTicket> many;
    for (int i = 0; i < 50; ++i)
        many.push_back(decoder().decode(bytes, "b.png"));
    widgets::DecodeTicket kept = decoder().decode(bytes, "b.png");
    many.clear();
    ASSERT_TRUE(frames_until_done(engine_, [&] { return kept.is_done(); }));
    EXPECT_NE(kept.result().image, nullptr);
    ASSERT_TRUE(frames_until_done(engine_, [&] { return decoder().pending() == 0; }));
    widgets::DecodeTicket empty;
    EXPECT_TRUE(empty.is_done()) << "an empty ticket reads as done";
    EXPECT_EQ(empty.result().image, nullptr);
}

TEST_F(ImageDecoder, EngineGoingAwayWithJobsLeftEndsTheThread) {
    const auto bytes = png_bytes(dir_ / "c.png", 256, 256);
    auto engine = std::make_unique<engine::Engine>(enginetest::config_in(dir_ / "other"));
    std::vector<widgets::DecodeTicket> left;
    for (int i = 0; i < 20; ++i)
        left.push_back(engine->local<widgets::ImageDecoder>().decode(bytes, "c.png"));
    engine.reset();
    left.clear();
    SUCCEED() << "no hang and no crash";
}

}  // namespace
