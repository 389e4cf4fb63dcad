/*
 * Checks the timing of two kinds of short message by stepping game time frame by frame and reading
 * the state of their alpha and scale tweens. The toast is placed into an open scene, shows its
 * text, fades after its showing time and then destroys its own object. The warning line belongs to
 * the scene and is reused: each message fades it in, a wait follows, and only the wait of the
 * newest message may start the fade-out.
 */
#include <gtest/gtest.h>

#include "core/MSG_Obj_manager.h"
#include "core/Warning_showing_manager.h"
#include "core/scenes/Toasts.h"
#include "platform/engine/Random.h"
#include "platform/widgets/TransformTween.h"
#include "platform/widgets/TweenAlpha.h"
#include "tests/core/PopupTestSupport.h"

namespace {

using popuptest::PopupTest;

TEST_F(PopupTest, ToastPopsInFadesAndDestroysItselfAfterItsTime) {
    open_scene("2_Study_vesk", {});
    engine::GameObject& toast = place(popup_templates::message_toast());
    toast.set_name("msg_obj_");
    MSG_Obj_manager& m = *toast.get<MSG_Obj_manager>();
    auto* label_fade = m.label_msg->object().get<widgets::TweenAlpha>();
    auto* bg_fade = m.sprite_bg->object().get<widgets::TweenAlpha>();
    ASSERT_NE(label_fade, nullptr);
    ASSERT_NE(bg_fade, nullptr);
    EXPECT_FALSE(label_fade->enabled());
    // The expected life is the showing time, the fade and another half second. The first two are
    // read from the object, so the test follows the template if its durations change.
    const double lifetime = m.showitngTime + label_fade->duration() + 0.5;

    const double shown_at = engine_.time().game_time();
    m.show_msg("현재 영상을 즐겨찾기에 추가하였습니다.", 620, 153);
    EXPECT_EQ(m.label_msg->text(), "현재 영상을 즐겨찾기에 추가하였습니다.");
    EXPECT_EQ(m.sprite_bg->width(), 620);
    EXPECT_EQ(m.sprite_bg->height(), 153);
    EXPECT_TRUE(m.sprite_bg->object().get<widgets::TweenScale>()->enabled());

    // Stops 0.05 s before the showing time ends; the next run of 0.1 s lands 0.05 s after it, so
    // the start of the fade is caught between the two.
    run_for(m.showitngTime - 0.05);
    EXPECT_FALSE(bg_fade->enabled()) << "no fade before the showing time";
    EXPECT_DOUBLE_EQ(m.label_msg->alpha(), 1.0);
    run_for(0.1);
    // A very short fade may already be over at this point, so a finished tween with factor 1
    // counts as well as a running one.
    EXPECT_TRUE(bg_fade->enabled() || bg_fade->factor() == 1.0);
    EXPECT_LT(m.label_msg->alpha(), 1.0f);

    // The plain reference `toast` is no longer usable once the object is destroyed, whereas an
    // ObjectRef turns false. The time limit ends the loop if that never happens.
    engine::ObjectRef ref = toast.ref();
    while (ref && engine_.time().game_time() - shown_at < lifetime + 0.5)
        frames(1);
    ASSERT_FALSE(ref) << "the toast never went away";
    const double gone_after = engine_.time().game_time() - shown_at;
    EXPECT_NEAR(gone_after, lifetime, 2 * testkit::kFrame);
    EXPECT_EQ(engine_.find("msg_obj_"), nullptr);
}

class WarningLine : public PopupTest {
  protected:
    // Opens the scene on first use and keeps the pointer. Setting `line_` to null makes the next
    // call open a new scene.
    Warning_showing_manager& line() {
        if (line_ == nullptr) {
            open_scene("2_Study", {popup_templates::warning_line()});
            line_ = engine_.find("warning_msg")->get<Warning_showing_manager>();
        }
        return *line_;
    }
    widgets::TweenAlpha& bg_fade() { return *line().spriteBG->object().get<widgets::TweenAlpha>(); }
    widgets::TweenAlpha& label_fade() {
        return *line().label_msg->object().get<widgets::TweenAlpha>();
    }
    // Judges by the target of the tween, not by the current alpha: show_msg sets the target to 0.9
    // and the fade-out sets it to 0. It reads `line_` directly, so line() must have been called
    // before.
    bool fading_out() const {
        return line_->spriteBG->object().get<widgets::TweenAlpha>()->to == 0.0f;
    }
    // Game seconds from now until the fade-out begins (a frame's precision).
    double seconds_until_fade_out(double limit) {
        // If no fade-out comes, the result is roughly `limit`. Callers pass a limit well above the
        // time they expect, 2.0 against 0.6 for example, so their comparison then fails.
        const double from = engine_.time().game_time();
        while (!fading_out() && engine_.time().game_time() - from < limit)
            frames(1);
        return engine_.time().game_time() - from;
    }

    Warning_showing_manager* line_ = nullptr;
};

TEST_F(WarningLine, FadesInStaysAndFadesOut) {
    Warning_showing_manager& w = line();
    EXPECT_FLOAT_EQ(w.spriteBG->alpha(), 0.0f);
    w.show_msg("현재 마지막 구간입니다.");
    EXPECT_EQ(w.label_msg->text(), "현재 마지막 구간입니다.");
    EXPECT_TRUE(w.is_waiting);
    for (widgets::TweenAlpha* t : {&bg_fade(), &label_fade()}) {
        EXPECT_FLOAT_EQ(t->from, 0.0f);
        EXPECT_FLOAT_EQ(t->to, 0.9f);
        EXPECT_FLOAT_EQ(t->duration(), 0.15f);
    }
    EXPECT_GE(w.saved_randoms1, 0);
    EXPECT_LT(w.saved_randoms1, 1000000);
    run_for(0.3);
    EXPECT_FLOAT_EQ(w.spriteBG->alpha(), 0.9f);
    EXPECT_FLOAT_EQ(w.label_msg->alpha(), 0.9f);

    // 0.3 s have already run since the message, so 0.6 s more puts the fade-out at 0.9 s.
    EXPECT_NEAR(seconds_until_fade_out(2.0), 0.6, 2 * testkit::kFrame);
    EXPECT_FALSE(w.is_waiting);
    for (widgets::TweenAlpha* t : {&bg_fade(), &label_fade()}) {
        EXPECT_FLOAT_EQ(t->from, 0.9f);
        EXPECT_FLOAT_EQ(t->duration(), 0.9f);
    }
    run_for(1.0);
    EXPECT_FLOAT_EQ(w.spriteBG->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(w.label_msg->alpha(), 0.0f);
}

TEST_F(WarningLine, TheFadeOutStartsAfterTheNewestMessageEvenWithEqualTokens) {
    for (bool equal_tokens : {false, true}) {
        SCOPED_TRACE(equal_tokens ? "equal tokens" : "random tokens");
        line_ = nullptr;
        Warning_showing_manager& w = line();
        // Seeded after the scene is open, so random draws made while opening it cannot shift the
        // token of the first message.
        engine::seed_random(5);
        w.show_msg("first");
        const int first_token = w.saved_randoms1;
        run_for(0.5);
        if (equal_tokens) engine::seed_random(5);  // the second draw repeats the first
        // Must be read before the second message, which restarts the tween from this value.
        const float alpha_then = w.spriteBG->alpha();
        w.show_msg("second");
        if (equal_tokens) {
            EXPECT_EQ(w.saved_randoms1, first_token);
        }
        EXPECT_EQ(w.label_msg->text(), "second");
        EXPECT_FLOAT_EQ(bg_fade().from, alpha_then);  // fades in from what it shows

        // 0.9 s after the first message nothing fades; 0.9 s after the second it does.
        EXPECT_NEAR(seconds_until_fade_out(2.0), 0.9, 2 * testkit::kFrame);
        EXPECT_FALSE(w.is_waiting);
    }
}

}  // namespace
