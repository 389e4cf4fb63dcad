/*
 * Checks the easing curves as plain functions, then the tweens that apply them to game objects as
 * the engine's frames go by. A tween starts with a call such as move_local or rotate and advances
 * inside frames(n), where 60 frames make one second, so a test picks its frame counts to stop at a
 * known fraction of the duration. Intermediate values are compared with a tolerance, finished ones
 * mostly exactly, because a tween must land on its target and not merely near it. The running
 * counts show when a tween is gone.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/tween/TweenRunner.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using engine::GameObject;
using tween::Axis;
using tween::Ease;

constexpr double kPi = std::numbers::pi;

class TweenTest : public enginetest::EngineTest {};

TEST(Ease, EachCurveFollowsPennersEquations) {
    // Penner: linear c*t/d+b; easeInSine -c*cos(t/d*pi/2)+c+b; easeOutSine c*sin(t/d*pi/2)+b;
    // easeInOutSine -c/2*(cos(pi*t/d)-1)+b; here with b = 0, c = 1, d = 1.
    const struct {
        // The quarter value serves twice: for evaluate at 0.25, and for penner at time 0.5 of
        // duration 2.0, which is the same fraction. Linear then gives 10 - 4 * 0.25 = 9.
        Ease ease;
        double at_quarter;
        double at_half;
    } cases[] = {
        {Ease::linear, 0.25, 0.5},
        {Ease::ease_in_sine, 1 - std::cos(kPi / 8), 1 - std::cos(kPi / 4)},
        {Ease::ease_out_sine, std::sin(kPi / 8), std::sin(kPi / 4)},
        {Ease::ease_in_out_sine, -(std::cos(kPi / 4) - 1) / 2, 0.5},
    };
    for (const auto& c : cases) {
        // The two ends are compared exactly, so a tween neither jumps at its start nor misses its
        // target through rounding.
        EXPECT_EQ(tween::evaluate(c.ease, 0.0), 0.0);
        EXPECT_NEAR(tween::evaluate(c.ease, 0.25), c.at_quarter, 1e-12);
        EXPECT_NEAR(tween::evaluate(c.ease, 0.5), c.at_half, 1e-12);
        EXPECT_EQ(tween::evaluate(c.ease, 1.0), 1.0);
        // Penner's form with a start, change and duration of their own.
        EXPECT_NEAR(tween::penner(c.ease, 0.5, 10.0, -4.0, 2.0), 10.0 - 4.0 * c.at_quarter, 1e-12);
    }
    // Written-out decimals check the curves independently of the cosine and sine calls that build
    // the table.
    EXPECT_NEAR(tween::evaluate(Ease::ease_in_sine, 0.25), 0.0761204674887, 1e-12);
    EXPECT_NEAR(tween::evaluate(Ease::ease_out_sine, 0.25), 0.3826834323651, 1e-12);
    EXPECT_EQ(tween::evaluate(Ease::ease_out_sine, 7.0), 1.0);  // clamped
    EXPECT_EQ(tween::parse_ease("easeInOutSine"), Ease::ease_in_out_sine);
    EXPECT_EQ(tween::parse_ease("linear"), Ease::linear);
    EXPECT_EQ(tween::parse_ease("easeOutBounce"), std::nullopt);
}

TEST_F(TweenTest, AMoveFollowsItsEasingFrameByFrameAndLandsOnTheTarget) {
    for (Ease ease :
         {Ease::linear, Ease::ease_in_sine, Ease::ease_out_sine, Ease::ease_in_out_sine}) {
        // Every curve gets a fresh object, destroyed at the end of the round, so no position or
        // tween carries over to the next.
        GameObject& o = engine_.create_object("mover");
        o.set_local_position({20.0f, 5.0f, 1.0f});
        tween::move_local(o, Axis::x, 120.0f, 1.0, {ease});
        frames(15);
        // 15 frames are a quarter of the one-second move. Linear has reached 20 + 100 * 0.25 = 45
        // here and 70 after the next 15 frames.
        EXPECT_NEAR(o.local_position().x, 20.0 + 100.0 * tween::evaluate(ease, 0.25), 1e-3);
        frames(15);
        EXPECT_NEAR(o.local_position().x, 20.0 + 100.0 * tween::evaluate(ease, 0.5), 1e-3);
        frames(30);
        // Y and z keep their starting values 5 and 1: a move on one axis must not write the
        // others.
        EXPECT_EQ(o.local_position(), (engine::Vec3{120.0f, 5.0f, 1.0f}));
        EXPECT_EQ(tween::running_count(o), 0u);
        engine_.destroy_immediate(o);
    }
}

TEST_F(TweenTest, NoEaseMeansTheDefaultCurve) {
    GameObject& o = engine_.create_object("spinner");
    tween::rotate(o, Axis::z, -720.0f, 2.0);
    frames(60);
    // After 60 of 120 frames the turn is half done. The angle is read back unwrapped: reducing it
    // to one turn would make -720 equal to 0 and leave nothing to rotate.
    EXPECT_NEAR(o.local_euler_angles().z, -720.0 * tween::evaluate(tween::kDefaultEase, 0.5),
                1e-2);  // the long way
    frames(60);
    EXPECT_EQ(o.local_euler_angles().z, -720.0f);
}

TEST_F(TweenTest, TweensOfXAndYOnOneObjectBothFinish) {
    GameObject& o = engine_.create_object("o");
    tween::move_local(o, Axis::x, 300.0f, 0.5, {Ease::ease_out_sine});
    tween::move_local(o, Axis::y, -40.0f, 1.0, {Ease::ease_in_sine});
    tween::scale(o, {2.0f, 3.0f, 1.0f}, 0.25);
    // The tweens count as running from the call on, before any frame has passed.
    EXPECT_EQ(tween::running_count(o), 3u);
    // Half a second finishes the x move and the quarter-second scale, while the one-second y move
    // is halfway in time. With its ease-in curve y stands near -40 * 0.293 = -11.7, so one tween
    // is left.
    frames(30);
    EXPECT_EQ(o.local_position().x, 300.0f);
    EXPECT_EQ(o.local_scale(), (engine::Vec3{2.0f, 3.0f, 1.0f}));
    EXPECT_LT(o.local_position().y, 0.0f);
    EXPECT_EQ(tween::running_count(o), 1u);
    frames(30);
    EXPECT_EQ(o.local_position(), (engine::Vec3{300.0f, -40.0f, 0.0f}));
}

TEST_F(TweenTest, WorldMovesGoThroughTheParents) {
    GameObject& parent = engine_.create_object("parent");
    parent.set_local_position({1.0f, 0.0f, 0.0f});
    parent.set_local_scale({0.5f, 0.5f, 0.5f});
    GameObject& child = engine_.create_object("child", &parent);
    // The target is a world coordinate. With the parent at x = 1 and scale 0.5, world x 3 needs
    // local x (3 - 1) / 0.5 = 4. The y move runs at the same time and must not undo the x move.
    tween::move(child, Axis::x, 3.0f, 0.5, {Ease::linear});
    tween::move(child, Axis::y, -1.0f, 0.5, {Ease::linear});
    frames(30);
    EXPECT_NEAR(child.world_position().x, 3.0f, 1e-5);
    EXPECT_NEAR(child.world_position().y, -1.0f, 1e-5);
    EXPECT_NEAR(child.local_position().x, 4.0f, 1e-5);
}

TEST_F(TweenTest, TimeScaleZeroHoldsTweensAndInactiveObjectsPause) {
    GameObject& o = engine_.create_object("o");
    tween::move_local(o, Axis::x, 60.0f, 1.0, {Ease::linear});
    frames(30);
    engine_.time().set_time_scale(0.0);
    // 60 frames would be enough to finish the move, so x staying at 30 shows that scaled time
    // drives it.
    frames(60);
    EXPECT_NEAR(o.local_position().x, 30.0f, 1e-3);
    engine_.time().set_time_scale(1.0);
    o.set_active(false);
    // The pause must not use up the duration either: after reactivation the remaining 30 frames
    // are still needed to go from 30 to 60.
    frames(30);
    EXPECT_NEAR(o.local_position().x, 30.0f, 1e-3);
    o.set_active(true);
    frames(30);
    EXPECT_EQ(o.local_position().x, 60.0f);
}

TEST_F(TweenTest, StopAllStopsOnlyThatObjectAndDestroyedObjectsDropTheirTweens) {
    GameObject& a = engine_.create_object("a");
    GameObject& b = engine_.create_object("b");
    tween::move_local(a, Axis::x, 60.0f, 1.0, {Ease::linear});
    tween::rotate(a, Axis::z, 90.0f, 1.0, {Ease::linear});
    tween::move_local(b, Axis::x, 60.0f, 1.0, {Ease::linear});
    frames(30);
    // Stopping leaves the values where they stand, halfway at 30 and 45 degrees, without jumping
    // to the target or back to the start.
    tween::stop_all(a);
    EXPECT_EQ(tween::running_count(a), 0u);
    frames(30);
    EXPECT_NEAR(a.local_position().x, 30.0f, 1e-3);
    EXPECT_NEAR(a.local_euler_angles().z, 45.0f, 1e-3);
    EXPECT_EQ(b.local_position().x, 60.0f);

    tween::move_local(b, Axis::y, 10.0f, 1.0);
    // The object goes while its y move is unfinished. The total is asked of the runner because b
    // can no longer be used after this line.
    engine_.destroy_immediate(b);
    frames(2);
    EXPECT_EQ(engine_.local<tween::TweenRunner>().running(), 0u);
}

TEST_F(TweenTest, UnusableDurationsAndTargetsNeverBreakTheFrame) {
    base::LogCapture log;
    GameObject& o = engine_.create_object("o");
    // A zero or NaN duration puts the value on its target by the next frame, here 5 and 7. A NaN
    // target is dropped instead, so z stays 0 and no NaN reaches the position.
    tween::move_local(o, Axis::x, 5.0f, 0.0);
    tween::move_local(o, Axis::y, 7.0f, std::nan(""));
    tween::move_local(o, Axis::z, std::nanf(""), 1.0);
    frames(1);
    EXPECT_EQ(o.local_position(), (engine::Vec3{5.0f, 7.0f, 0.0f}));
    EXPECT_TRUE(log.contains("no usable duration"));
    EXPECT_TRUE(log.contains("no usable target"));
}

TEST_F(TweenTest, FinishScaleLandsScaleTweensAndLeavesTheOthersRunning) {
    GameObject& o = engine_.create_object("o");
    GameObject& other = engine_.create_object("other");
    tween::scale(o, {3, 3, 1}, 1.0);
    tween::move_local(o, Axis::x, 10.0f, 1.0);
    tween::scale(other, {2, 2, 2}, 1.0);
    frames(15);
    // The scale takes its target value inside the call, a quarter of the way through its time and
    // with no frame in between. The frame that follows shows that no leftover tween writes an
    // older scale over it.
    tween::finish_scale(o);
    EXPECT_EQ(o.local_scale(), (engine::Vec3{3, 3, 1}));
    EXPECT_EQ(tween::running_count(o), 1u);
    EXPECT_EQ(tween::running_count(other), 1u);
    frames(1);
    EXPECT_EQ(o.local_scale(), (engine::Vec3{3, 3, 1}));
    tween::finish_scale(o);  // nothing left to finish
    EXPECT_EQ(tween::running_count(o), 1u);
}

TEST_F(TweenTest, StopRotationsEndsTheTurnsAndLeavesTheOtherTweensRunning) {
    GameObject& o = engine_.create_object("o");
    GameObject& other = engine_.create_object("other");
    tween::rotate(o, Axis::z, 90.0f, 1.0, {Ease::linear});
    tween::move_local(o, Axis::x, 60.0f, 1.0, {Ease::linear});
    tween::rotate(other, Axis::z, 90.0f, 1.0, {Ease::linear});
    frames(30);
    EXPECT_EQ(tween::running_rotations(o), 1u);
    // Unlike finish_scale, this leaves the angle where it is: 30 of 60 frames have turned it to 45
    // degrees, and it still reads 45 when the other object's turn reaches 90.
    tween::stop_rotations(o);
    EXPECT_EQ(tween::running_rotations(o), 0u);
    EXPECT_EQ(tween::running_count(o), 1u) << "the move goes on";
    frames(30);
    EXPECT_NEAR(o.local_euler_angles().z, 45.0f, 1e-3);
    EXPECT_EQ(o.local_position().x, 60.0f);
    EXPECT_EQ(other.local_euler_angles().z, 90.0f);
}

}  // namespace
