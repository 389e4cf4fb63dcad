// SELECTOR in the app's own window under Xvfb: the screenshot shows both mode cards in their
// colours and the Korean heading and card titles drawn as text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/widgets/Image.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Requirement.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSettings.h"
#include "tests/support/XvfbServer.h"

namespace {

namespace fs = std::filesystem;

constexpr testkit::Millis kRunLimit{120000};
constexpr int kScreenW = 720;
constexpr int kScreenH = 1280;

struct Rgb {
    int r, g, b;
};

class SelectorScreenshot : public ::testing::Test {
  protected:
    // Screen pixels of 720 x 1280, top-left origin, mapped onto the picture's size.
    Rgb at(int x, int y) const {
        const int px = x * picture_->width / kScreenW;
        const int py = y * picture_->height / kScreenH;
        const auto* p = &picture_->rgba[(static_cast<std::size_t>(py) * picture_->width + px) * 4];
        return {p[0], p[1], p[2]};
    }
    template <class Test>
    int count(int left, int top, int right, int bottom, Test test) const {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (test(at(x, y))) ++n;
        return n;
    }
    static bool near(Rgb c, Rgb want) {
        return std::abs(c.r - want.r) < 16 && std::abs(c.g - want.g) < 16 &&
               std::abs(c.b - want.b) < 16;
    }

    testkit::TempFolder folder_;
    const fs::path dir_ = folder_.path();
    std::shared_ptr<const widgets::Image> picture_;
};

TEST_F(SelectorScreenshot, UnderXvfbTheSelectorShowsTwoModeCardsAndKoreanText) {
    VESK_TEST_NEEDS(testkit::XvfbServer::installed(), "Xvfb (scripts/setup installs it)");
    testkit::XvfbServer xvfb(800, 1400);  // room for the whole 720 x 1280 window
    ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
    const fs::path shot = dir_ / "selector.png";
    const fs::path script = folder_.write(
        "shot.txt", "wait-until scene SELECTOR\nframes 3\nscreenshot " + shot.string() + "\n");
    testkit::ProgramOptions options;
    options.merge_stderr = true;
    // The window's system libraries (D-Bus, the GL driver) keep memory to the end of the
    // process, which the leak checker would pin on this run; the app's own code is checked for
    // leaks by every headless test.
    options.environment = {
        {"DISPLAY", xvfb.display()},
        {"ASAN_OPTIONS", "detect_leaks=0"},
        {"VESK_SETTINGS",
         testkit::write_settings(dir_ / "own.json", testkit::own_settings()).string()}};
    testkit::ChildProcess app = testkit::ChildProcess::start(
        {std::string(VESK_BIN_DIR) + "/app", "--fast-clock", "--platform", "iphone", "--data-dir",
         (dir_ / "data").string(), "--script", script.string()},
        options);
    const testkit::ChildEnd end = app.wait(kRunLimit);
    const std::string output = app.output();
    ASSERT_TRUE(end.exited_with(0)) << end.describe() << "\n" << output;
    EXPECT_EQ(output.find("headless"), std::string::npos) << "no window opened:\n" << output;

    auto decoded = widgets::decode_image_file(shot);
    ASSERT_NE(decoded.image, nullptr) << decoded.error;
    picture_ = decoded.image;
    EXPECT_EQ(picture_->width, kScreenW);
    EXPECT_EQ(picture_->height, kScreenH);
    if (const char* keep = std::getenv("VESK_KEEP_SCREENSHOTS"))
        fs::copy_file(shot, fs::path(keep) / "selector_xvfb.png",
                      fs::copy_options::overwrite_existing);

    const Rgb background{244, 246, 250};
    EXPECT_TRUE(near(at(20, 640), background));
    // The cards: clip lessons in blue at y 530, adverts in orange at y 830, background between.
    EXPECT_TRUE(near(at(90, 530), {52, 120, 246}));
    EXPECT_TRUE(near(at(90, 830), {255, 122, 69}));
    EXPECT_TRUE(near(at(360, 680), background));
    // Text: dark strokes in the heading band, white strokes on each card's title band, and
    // none in the empty band below the cards.
    const auto dark = [](Rgb c) { return c.r < 110 && c.g < 110 && c.b < 110; };
    const auto white = [](Rgb c) { return c.r > 235 && c.g > 235 && c.b > 235; };
    const int heading = count(100, 185, 620, 240, dark);
    EXPECT_GT(heading, 1500) << "the heading is drawn";
    EXPECT_LT(heading, 520 * 55 / 2) << "as strokes, not as blocks";
    EXPECT_GT(count(170, 470, 550, 515, white), 1200) << "the clip card's title";
    EXPECT_GT(count(200, 770, 520, 815, white), 900) << "the advert card's title";
    EXPECT_EQ(count(100, 1000, 620, 1100, dark), 0);
}

}  // namespace
