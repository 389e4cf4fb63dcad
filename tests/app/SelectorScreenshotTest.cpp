// SELECTOR in the app's own window under Xvfb: the screenshot shows both mode cards in their
// colours and the Korean heading and card titles drawn as text.
#include <gtest/gtest.h>

#include "tests/app/WindowShotSupport.h"

namespace {

using namespace windowshot;

class SelectorScreenshot : public WindowShot {};

TEST_F(SelectorScreenshot, UnderXvfbTheSelectorShowsTwoModeCardsAndKoreanText) {
    const auto shot = dir_ / "selector_xvfb.png";
    ASSERT_TRUE(
        run_in_window("wait-until scene SELECTOR\nframes 3\nscreenshot " + shot.string() + "\n",
                      "--platform iphone --lang ko"));
    ASSERT_TRUE(load(shot));

    const Rgb background{244, 246, 250};
    EXPECT_TRUE(near(at(20, 640), background));
    // The cards: clip lessons in blue at y 530, adverts in orange at y 830, background between.
    EXPECT_TRUE(near(at(90, 530), {52, 120, 246}));
    EXPECT_TRUE(near(at(90, 830), {255, 122, 69}));
    EXPECT_TRUE(near(at(360, 680), background));
    // Text: dark strokes in the heading band, white strokes on each card's title band, and
    // none in the empty band below the cards.
    const int heading = count(100, 185, 620, 240, dark);
    EXPECT_GT(heading, 1500) << "the heading is drawn";
    EXPECT_LT(heading, 520 * 55 / 2) << "as strokes, not as blocks";
    EXPECT_GT(count(170, 470, 550, 515, white), 1200) << "the clip card's title";
    EXPECT_GT(count(200, 770, 520, 815, white), 900) << "the advert card's title";
    EXPECT_EQ(count(100, 1000, 620, 1100, dark), 0);
}

}  // namespace
