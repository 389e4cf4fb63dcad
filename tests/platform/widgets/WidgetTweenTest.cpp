/*
 * Steps the engine by a counted number of frames and reads back what the tweened widget or object
 * shows. The expected values rest on 60 frames to the second, so 45 frames bring a one-second
 * tween to three quarters. The tests cover how each style ends, how a running colour tween is
 * replaced, the effect of the time scale, the transform tweens, and what an alpha tween acts on.
 */
#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/TransformTween.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/TweenColor.h"

namespace {

using engine::GameObject;
using widgets::Color;
using widgets::TweenStyle;
using widgettest::WidgetTest;

class WidgetTweens : public WidgetTest {
  protected:
    // Running from 0 to 1 makes the alpha equal to the tween's progress, so the tests can read the
    // progress straight off the sprite. Nothing starts the tween explicitly: it plays from the
    // moment it is added.
    widgets::TweenAlpha& alpha_tween(GameObject& o, TweenStyle style, float seconds) {
        auto& t = o.add<widgets::TweenAlpha>();
        t.from = 0.0f;
        t.to = 1.0f;
        t.set_style(style);
        t.set_duration(seconds);
        return t;
    }
};

TEST_F(WidgetTweens, OnceStopsAtTheEndLoopStartsOverPingPongTurnsBack) {
    GameObject& once = make("once");
    GameObject& loop = make("loop");
    GameObject& pong = make("pong");
    for (GameObject* o : {&once, &loop, &pong})
        o->add<widgets::Sprite>();
    auto& t_once = alpha_tween(once, TweenStyle::once, 1.0f);
    auto& t_loop = alpha_tween(loop, TweenStyle::loop, 1.0f);
    auto& t_pong = alpha_tween(pong, TweenStyle::ping_pong, 1.0f);
    const auto alpha = [](GameObject& o) { return o.get<widgets::Sprite>()->alpha(); };

    frames(45);
    for (GameObject* o : {&once, &loop, &pong})
        EXPECT_NEAR(alpha(*o), 0.75f, 1e-4) << o->name();
    // At exactly one second the styles part: once rests on its end value and disables itself, loop
    // has wrapped to its start, and ping-pong stands at its turning point.
    frames(15);  // 1 s
    EXPECT_EQ(alpha(once), 1.0f);
    EXPECT_FALSE(t_once.enabled());
    EXPECT_NEAR(alpha(loop), 0.0f, 1e-4);
    EXPECT_NEAR(alpha(pong), 1.0f, 1e-4);
    frames(15);  // 1.25 s
    EXPECT_EQ(alpha(once), 1.0f);
    EXPECT_NEAR(alpha(loop), 0.25f, 1e-4);
    EXPECT_NEAR(alpha(pong), 0.75f, 1e-4);
    // Ping-pong needs 2 s for the way there and back, so at 2.25 s it is rising again and agrees
    // with loop. The check at 1.25 s is the one that tells them apart, 0.75 against 0.25.
    frames(60);  // 2.25 s
    EXPECT_NEAR(alpha(loop), 0.25f, 1e-4);
    EXPECT_NEAR(alpha(pong), 0.25f, 1e-4);
    EXPECT_TRUE(t_loop.enabled());
    EXPECT_TRUE(t_pong.enabled());

    // Enabling a finished once-tween plays it anew.
    t_once.set_enabled(true);
    frames(30);
    EXPECT_NEAR(alpha(once), 0.5f, 1e-4);
}

TEST_F(WidgetTweens, AColourTweenRestartedMidwayStartsFromTheColourShownThen) {
    GameObject& o = make("control");
    auto& sprite = o.add<widgets::Sprite>();
    sprite.set_color(Color::from_bytes(255, 129, 129));
    // What the popup helpers do: replace any running colour tween, start from what is shown.
    const auto play = [&](Color to, float seconds) {
        // The running tween has to go at once: if it lived on into the next frame, two tweens
        // would write the same colour.
        if (auto* running = o.get<widgets::TweenColor>()) engine_.destroy_immediate(*running);
        auto& t = o.add<widgets::TweenColor>();
        t.from = sprite.color();
        t.to = to;
        t.set_duration(seconds);
        t.play_forward_from_start();
        return &t;
    };
    const Color grey = Color::from_bytes(148, 148, 148, 148);
    play(grey, 2.0f);
    frames(60);
    const Color midway = sprite.color();
    // Halfway through the 2 s each channel is the mean of its ends: red goes from 1 to 148 / 255 =
    // 0.580 and so stands near 0.790. Alpha starts at 1 because a colour made from three bytes is
    // opaque.
    EXPECT_NEAR(midway.r, (1.0f + 148 / 255.0f) / 2, 1e-4);
    EXPECT_NEAR(midway.a, (1.0f + 148 / 255.0f) / 2, 1e-4);

    const Color red = Color::from_bytes(255, 0, 0);
    auto* second = play(red, 1.0f);
    EXPECT_EQ(second->from, midway);
    EXPECT_EQ(sprite.color(), midway);  // no jump back to the first tween's start
    EXPECT_EQ(o.get_all<widgets::TweenColor>().size(), 1u);
    frames(30);
    // The target has no green, so half the time leaves half the green: midway is about 0.543,
    // which makes about 0.272 here.
    EXPECT_NEAR(sprite.color().g, midway.g / 2, 1e-4);
    frames(30);
    EXPECT_EQ(sprite.color(), red);
    EXPECT_FLOAT_EQ(second->duration(), 1.0f);
}

TEST_F(WidgetTweens, TimeScaleZeroHoldsATweenUnlessItIgnoresTheTimeScale) {
    GameObject& game = make("game");
    GameObject& real = make("real");
    game.add<widgets::Sprite>();
    real.add<widgets::Sprite>();
    alpha_tween(game, TweenStyle::once, 1.0f);
    alpha_tween(real, TweenStyle::once, 1.0f).set_ignore_time_scale(true);
    engine_.time().set_time_scale(0.0);
    frames(30);
    EXPECT_EQ(game.get<widgets::Sprite>()->alpha(), 0.0f);
    EXPECT_NEAR(real.get<widgets::Sprite>()->alpha(), 0.5f, 1e-4);
    // At double speed 15 frames are worth 0.5 s to the scaled tween, which starts moving only now.
    // The other one adds its plain 0.25 s to the 0.5 s it already has.
    engine_.time().set_time_scale(2.0);
    frames(15);
    EXPECT_NEAR(game.get<widgets::Sprite>()->alpha(), 0.5f, 1e-4);
    EXPECT_NEAR(real.get<widgets::Sprite>()->alpha(), 0.75f, 1e-4);
}

TEST_F(WidgetTweens, TransformTweensResetAndDisabledTweensWait) {
    GameObject& o = make("o");
    auto& pos = o.add<widgets::TweenPosition>();
    pos.from = {0, 0, 0};
    pos.to = {100, -50, 0};
    auto& rot = o.add<widgets::TweenRotation>();
    rot.from = {0, 0, 0};
    rot.to = {0, 0, -90};
    auto& scale = o.add<widgets::TweenScale>();
    scale.from = {0.5f, 0.5f, 1};
    scale.to = {1.5f, 1.5f, 1};
    // Disabled before the first frame, so not even the start value of 0.5 may reach the object.
    scale.set_enabled(false);
    // No duration was set, so the halfway values below rely on a default of one second.
    frames(30);
    EXPECT_NEAR(o.local_position().x, 50.0f, 1e-3);
    EXPECT_NEAR(o.local_position().y, -25.0f, 1e-3);
    EXPECT_NEAR(o.local_euler_angles().z, -45.0f, 1e-3);
    EXPECT_EQ(o.local_scale(), (engine::Vec3{1, 1, 1}));  // not enabled: not touched

    // The start value is applied in the call itself, without waiting for a frame, and the tween
    // then runs its full second again.
    pos.reset_to_beginning();
    EXPECT_EQ(o.local_position(), (engine::Vec3{0, 0, 0}));
    // This also enables the tween, which was disabled above; otherwise the scale would not reach
    // 1.5 below.
    scale.play_forward_from_start();
    EXPECT_EQ(o.local_scale(), (engine::Vec3{0.5f, 0.5f, 1}));
    frames(60);
    EXPECT_EQ(o.local_position(), (engine::Vec3{100, -50, 0}));
    EXPECT_EQ(o.local_scale(), (engine::Vec3{1.5f, 1.5f, 1}));
}

TEST_F(WidgetTweens, AlphaTweensTakeTheWidgetElseThePanelAndZeroDurationLandsAtOnce) {
    GameObject& panel_object = make("panel");
    auto& panel = panel_object.add<widgets::Panel>();
    // This object has a panel but no widget, so the tween fades the panel. On the other object the
    // label takes it.
    auto& fade = panel_object.add<widgets::TweenAlpha>();
    fade.from = 1.0f;
    fade.to = 0.0f;
    fade.set_duration(0.0f);
    GameObject& label_object = make("label");
    auto& label = label_object.add<widgets::Label>();
    auto& label_fade = label_object.add<widgets::TweenAlpha>();
    label_fade.to = 0.2f;
    // A negative duration is stored as 0, and a tween of duration 0 is at its end after one frame.
    label_fade.set_duration(-3.0f);
    frames(1);
    EXPECT_EQ(panel.alpha(), 0.0f);
    EXPECT_EQ(label.alpha(), 0.2f);
    EXPECT_EQ(label_fade.duration(), 0.0f);
    EXPECT_FALSE(fade.enabled());
}

}  // namespace
