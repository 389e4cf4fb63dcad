// The language popup, the menu popup and the reminder option screen in the app's own window
// under Xvfb, reached as a user reaches them, with their Korean texts drawn where they belong;
// the run that shows the menu ends by quitting from the selector, in the window.
#include <gtest/gtest.h>

#include "tests/app/WindowShotSupport.h"

namespace {

using namespace windowshot;

const Rgb kPrimary{52, 120, 246};
const Rgb kSecondary{233, 236, 241};

// Green is left out of the test. The primary blue (52, 120, 246) passes, while white and the
// secondary grey fail on red; a stroke edge blended half with white has red near 153 and is not
// counted either.
bool blue(Rgb c) {
    return c.b > 200 && c.r < 110;
}

class PopupScreens : public WindowShot {
  protected:
    // Dark strokes fill part of the band, as text does, not all of it.
    void expect_text(int left, int top, int right, int bottom, const char* what) {
        // The limits scale with the band: 220 by 42 pixels is 9240, so between 370 and 4619 of
        // them must be dark. Missing text falls below the lower limit and a filled block goes over
        // the upper one.
        const int strokes = count(left, top, right, bottom, dark);
        EXPECT_GT(strokes, (right - left) * (bottom - top) / 25) << what;
        EXPECT_LT(strokes, (right - left) * (bottom - top) / 2) << what;
    }
    // The backdrop dims the scene behind the popup without blacking it out.
    void expect_dimmed_corner() {
        // One point near the left edge, low in the window and away from the popup, stands for the
        // whole backdrop. A light scene left undimmed exceeds 140 in red, and a black one falls
        // below 60.
        const Rgb corner = at(20, 1260);
        EXPECT_LT(corner.r, 140);
        EXPECT_GT(corner.r, 60);
    }
};

TEST_F(PopupScreens, TheLanguagePopupShowsBothChoicesAndItsKoreanTitle) {
    const auto shot = dir_ / "language_popup_xvfb.png";
    // Object paths that contain a space are quoted so that the driver takes them as one argument.
    // The language button is tapped only after the row prefab has gone inactive and a further
    // wait.
    ASSERT_TRUE(
        run_in_window("wait-until scene SELECTOR\nframes 2\ntap onClick_vesktolmar\n"
                      "wait-until scene 0_Main_vesk\n"
                      "wait-until inactive \"UI Root_rows/content/Vertical_scrollView/"
                      "horizontal_scrolls/One_Horizon_scroll_Prefab\" 30\nwait 2.5\n"
                      "tap \"UI Root/upbar/select_lang_btn\"\nframes 2\n"
                      "screenshot " +
                          shot.string() + "\n",
                      "--platform iphone --lang ko"));
    ASSERT_TRUE(load(shot));
    expect_dimmed_corner();
    EXPECT_TRUE(white(at(360, 830))) << "the panel";
    expect_text(250, 470, 470, 512, "the title 언어 선택");
    expect_text(200, 535, 520, 570, "the line under it");
    // The two buttons tell the state apart by colour, so highlighting the wrong language fails
    // here. They are sampled at x 180, left of the captions, which are looked for from x 300, so
    // no glyph can cover the point.
    EXPECT_TRUE(near(at(180, 645), kPrimary)) << "Korean, the language in use";
    EXPECT_GT(count(300, 628, 420, 662, white), 300) << "한국어 on it";
    EXPECT_TRUE(near(at(180, 755), kSecondary)) << "English";
    expect_text(300, 738, 420, 772, "English on it");
    EXPECT_TRUE(near(at(560, 478), kSecondary)) << "the close button";
}

TEST_F(PopupScreens, TheMenuAndTheOptionScreenShowTheirKoreanTextsAndTheAppQuitsInTheWindow) {
    const auto menu = dir_ / "menu_popup_xvfb.png";
    const auto option = dir_ / "option_screen_xvfb.png";
    // One run takes both pictures, because the option screen is opened from inside the menu. The
    // first Escape leads back to SELECTOR; the second raises the question whose yes button ends
    // the app.
    ASSERT_TRUE(
        run_in_window("wait-until scene SELECTOR\nframes 2\ntap onClick_peltotolmar\n"
                      "wait-until scene 0_Loading\nframes 2\n"
                      "tap \"UI Root/onclick_show\"\nframes 2\nscreenshot " +
                          menu.string() + "\n" +
                          "tap \"UI Root/menu_popup/root/onclick_show\"\nframes 2\nscreenshot " +
                          option.string() + "\n" +
                          "key Escape\nwait-until scene SELECTOR\nframes 2\nkey Escape\n"
                          "tap \"UI Root/twoBtn_popup/root/obj_to_show/btnY\"\n",
                      "--platform iphone --lang ko"));

    ASSERT_TRUE(load(menu));
    expect_dimmed_corner();
    expect_text(300, 365, 420, 405, "the title 메뉴");
    // The four entries stand 95 pixels apart. Each caption band reaches 16 pixels above and below
    // its entry's y, so neighbouring bands do not overlap and a missing caption cannot be made up
    // by the next one.
    for (const int y : {475, 570, 665, 760}) {
        EXPECT_TRUE(near(at(160, y), kSecondary)) << "the entry at " << y;
        expect_text(220, y - 16, 500, y + 16, "the entry's caption");
    }
    EXPECT_TRUE(near(at(260, 894), kPrimary)) << "the close button";
    EXPECT_GT(count(320, 878, 400, 910, white), 150) << "닫기 on it";

    ASSERT_TRUE(load(option));
    expect_dimmed_corner();
    expect_text(280, 355, 440, 395, "the title 알람 설정");
    expect_text(230, 435, 490, 468, "the on/off line");
    // The time is drawn in blue, so expect_text, which counts dark pixels, does not suit it. The
    // band holds 13440 pixels, and about six in a hundred must be blue.
    EXPECT_GT(count(200, 520, 520, 562, blue), 800) << "the reminder time";
    EXPECT_TRUE(near(at(240, 660), kPrimary)) << "the minus button";
    EXPECT_TRUE(near(at(420, 660), kPrimary)) << "the plus button";
    expect_text(220, 772, 500, 808, "the hint");
    EXPECT_TRUE(near(at(260, 904), kPrimary)) << "the back button";
}

}  // namespace
