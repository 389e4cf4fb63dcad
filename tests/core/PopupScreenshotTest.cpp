/*
 * Draws popups offscreen over a white scene and judges the picture by sampling pixels at places
 * worked out from the widgets' own rectangles. Each test opens a scene with one popup template,
 * adds the white sprite, shows the popup and calls shoot(). pixel() and count() read that shot, so
 * they belong after it, while bounds() asks the engine for the widget's rectangle; nothing should
 * move between the shot and the checks. Colours are tested by loose thresholds, not exact values.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/Download_popupManager.h"
#include "core/Loading_popupObj.h"
#include "core/OneBtn_popupManager.h"
#include "core/TwoBtn_popupManager.h"
#include "core/scenes/DownloadPopup.h"
#include "core/scenes/LoadingPopup.h"
#include "core/scenes/OneButtonPopups.h"
#include "core/scenes/TwoButtonPopups.h"
#include "platform/render/OffscreenFrame.h"
#include "platform/widgets/DrawList.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Sprite.h"
#include "tests/core/PopupTestSupport.h"
#include "tests/support/OffscreenShot.h"

namespace {

using testkit::Rgb;

// Screenshots of the popups as the app draws them, checked where their parts should show.
class PopupScreenshot : public popuptest::PopupTest {
  protected:
    void shoot(const std::string& name) {
        // The frames run before the capture so that what the test has just shown or changed is
        // processed and drawn.
        frames(3);
        shot_.shoot(engine_, dir_.path(), name);
    }
    // The y axis points up: a rectangle's top is greater than its bottom, and (10, 10) is near the
    // lower left corner.
    Rgb pixel(int x, int screen_y) const { return shot_.pixel(x, screen_y); }
    widgets::Rect bounds(const widgets::Widget& widget) const {
        return testkit::OffscreenShot::bounds(engine_, widget);
    }
    // Pixels inside `r` for which `test` holds.
    template <class Test>
    int count(const widgets::Rect& r, Test test) const {
        int n = 0;
        // One pixel is left out along each side, which keeps blended edges out of the count. With
        // left 10 and right 20, x runs from 11 to 18. A rectangle two pixels wide or less counts
        // as 0.
        for (int y = static_cast<int>(r.bottom) + 1; y < static_cast<int>(r.top) - 1; ++y)
            for (int x = static_cast<int>(r.left) + 1; x < static_cast<int>(r.right) - 1; ++x)
                if (test(pixel(x, y))) ++n;
        return n;
    }
    static bool dark(Rgb c) { return c.r < 110 && c.g < 110 && c.b < 110; }
    static bool white(Rgb c) { return c.r > 240 && c.g > 240 && c.b > 240; }
    // No colour can pass two of these three tests, but many pass none: a mid grey of 128 is
    // neither dark, white nor blue.
    static bool blue(Rgb c) { return c.b > 200 && c.r < 100; }

    // The backdrop is there and dims, without blacking out, what is behind it.
    void expect_dimmed_corner() {
        // Needs white_scene_behind() to have run, since the limits assume white under the
        // backdrop. Black at half opacity over 255 gives about 128, which lies between them.
        const Rgb corner = pixel(10, 10);
        EXPECT_LT(corner.r, 140) << "the backdrop dims the scene";
        EXPECT_GT(corner.r, 60) << "but does not black it out";
    }
    // Dark text covers a fair share of the label's rectangle.
    void expect_text_drawn(const widgets::Label& label) {
        const widgets::Rect text = bounds(label);
        EXPECT_GT(text.height(), label.font_size()) << label.text();
        // A twelfth of the area is asked for: a label of 240 by 60 needs more than 1200 dark
        // pixels. Missing glyphs or a nearly empty line would fall short.
        EXPECT_GT(count(text, dark), text.width() * text.height() / 12) << label.text();
    }
    // A white panel shows just above and below the text.
    void expect_panel_around(const widgets::Label& label) {
        const widgets::Rect text = bounds(label);
        const int x = static_cast<int>(text.centre_x());
        // Six pixels beyond the text's upper and lower edges, at its centre, must already be
        // panel, so text that overflows the panel fails here.
        EXPECT_TRUE(white(pixel(x, static_cast<int>(text.top) + 6)));
        EXPECT_TRUE(white(pixel(x, static_cast<int>(text.bottom) - 6)));
    }

    // The backdrop dims a white scene behind the popup.
    void white_scene_behind() {
        auto& bg = engine_.create_object("scene_bg", &ui_root()).add<widgets::Sprite>();
        bg.set_sprite_name("rect");
        bg.set_size(720, 1280);
    }

    testkit::OffscreenShot shot_;
};

TEST_F(PopupScreenshot, TwoButtonPopupWithKoreanText) {
    open_scene("SELECTOR", {popup_templates::two_button_popup()});
    white_scene_behind();
    // The lookup works because place() names the instance after its template; a changed template
    // name would make it fail.
    TwoBtn_popupManager& p = *engine_.find("twoBtn_popup")->get<TwoBtn_popupManager>();
    p.show("프로그램을 종료하시겠습니까?", nullptr, "", &p.object(), "unshow", 30);
    shoot("twoBtn_popup");

    expect_dimmed_corner();
    expect_text_drawn(*p.labelMSG);
    expect_panel_around(*p.labelMSG);
    for (const engine::ObjectRef& b : {p.btnY, p.btnN}) {
        const widgets::Rect face = bounds(*b->get<widgets::Sprite>());
        EXPECT_GT(face.width(), 150);
        // Sampled 8 pixels in from the left edge at mid height, to read the button's face rather
        // than its caption.
        const Rgb middle =
            pixel(static_cast<int>(face.left) + 8, static_cast<int>(face.centre_y()));
        // The conditional binds last: the yes button must be blue, the other neither blue nor
        // dark.
        EXPECT_TRUE(b == p.btnY ? blue(middle) : !blue(middle) && !dark(middle));
    }
}

TEST_F(PopupScreenshot, OneButtonPopupWithKoreanText) {
    open_scene("1_List", {popup_templates::one_button_popup()});
    white_scene_behind();
    OneBtn_popupManager& p = *engine_.find("oneBtn_popup")->get<OneBtn_popupManager>();
    p.show("다운로드에 실패하였습니다.\r\n 네트워크를 확인하십시오.", 33, 1.0f);
    shoot("oneBtn_popup");

    expect_dimmed_corner();
    expect_text_drawn(*p.labelMsg);
    // "\r\n" must count as a single break, and neither half may wrap; otherwise there would be
    // more than two lines.
    EXPECT_EQ(p.labelMsg->layout().lines.size(), 2u);
    expect_panel_around(*p.labelMsg);
    const widgets::Rect face = bounds(*p.btnObj->get<widgets::Sprite>());
    EXPECT_TRUE(blue(pixel(static_cast<int>(face.left) + 8, static_cast<int>(face.centre_y()))));
    // The caption is white on a blue face, so here white pixels stand for text, where the labels
    // are checked for dark ones.
    EXPECT_GT(count(face, white), 100) << "the button's caption";
    EXPECT_LT(face.top, bounds(*p.labelMsg).bottom) << "the button sits below the message";
}

TEST_F(PopupScreenshot, LoadingPopupWithItsFirstRunText) {
    open_scene("1_List", {popup_templates::loading_popup()});
    white_scene_behind();
    Loading_popupObj& p = *engine_.find("Loading_popup")->get<Loading_popupObj>();
    p.show();
    run_for(0.5);
    shoot("Loading_popup");

    expect_dimmed_corner();
    EXPECT_EQ(p.label_ment->text(), Loading_popupObj::kFirstRunText);
    expect_text_drawn(*p.label_ment);
    expect_panel_around(*p.label_ment);
    int blue_dots = 0;
    for (std::size_t i = 0; i < p.progressObj->child_count(); ++i) {
        const widgets::Rect dot = bounds(*p.progressObj->child(i).get<widgets::Sprite>());
        const Rgb c = pixel(static_cast<int>(dot.centre_x()), static_cast<int>(dot.centre_y()));
        // Looser than blue() so that faded dots count too: (200, 200, 230) passes since 230 > 220,
        // while white or grey, with equal channels, does not.
        if (c.b > c.r + 20) ++blue_dots;
    }
    EXPECT_EQ(blue_dots, 8) << "the spinner's dots show";
    EXPECT_GT(bounds(*p.progressObj->child(0).get<widgets::Sprite>()).bottom,
              bounds(*p.label_ment).top)
        << "the spinner sits above the message";
}

TEST_F(PopupScreenshot, DownloadPopupPartWay) {
    open_scene("1_List", {popup_templates::download_popup()});
    white_scene_behind();
    Download_popupManager& p = *engine_.find("download_popup")->get<Download_popupManager>();
    p.show("컨텐츠를 다운로드합니다. (12 MB)\r\n잠시 기다려 주세요 ...");
    // The fill should end at 40% of the bar. The samples below at 20% and 60% are equally far from
    // that edge, so rounding cannot sway them: on a bar 500 wide the edge is at 200 and the
    // samples at 100 and 300.
    p.set_progress(0.4f);
    shoot("download_popup");

    expect_dimmed_corner();
    expect_text_drawn(*p.label_msg);
    EXPECT_EQ(p.label_msg->layout().lines.size(), 2u);
    expect_panel_around(*p.label_msg);
    const widgets::Rect bar = bounds(*p.progressBar->object().get<widgets::Sprite>());
    EXPECT_LT(bar.top, bounds(*p.label_msg).bottom) << "the bar sits below the message";
    const int y = static_cast<int>(bar.centre_y());
    EXPECT_TRUE(blue(pixel(static_cast<int>(bar.left + bar.width() * 0.2f), y))) << "filled";
    EXPECT_FALSE(blue(pixel(static_cast<int>(bar.left + bar.width() * 0.6f), y))) << "not yet";
    const widgets::Rect button = bounds(*p.btnX->get<widgets::Sprite>());
    EXPECT_LT(button.top, bar.bottom) << "the cancel button sits below the bar";
    // This caption is dark, unlike the white one on the one-button popup, so the other colour test
    // applies.
    EXPECT_GT(count(button, dark), 50) << "the cancel button's caption";
}

}  // namespace
