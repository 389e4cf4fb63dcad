/*
 * Injects keys, text and pointer events and checks what the input state shows in the frame that
 * applies them. Injected events wait in order until the next frame; presses, releases and typed
 * text are then visible for that one frame, while held state lasts until a release. Pointer tests
 * register BoxTargets and read their event lists. The last test checks the conversion between
 * world units and screen pixels that places those boxes.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using enginetest::BoxTarget;
using enginetest::EngineTest;

class InputTest : public EngineTest {};

TEST_F(InputTest, KeysAreDownForOneFrameAndHeldUntilReleased) {
    auto& input = engine_.input();
    input.inject_key_down("Escape");
    EXPECT_FALSE(input.back_key_down());  // nothing applies before the next frame
    frames(1);
    EXPECT_TRUE(input.back_key_down());
    EXPECT_TRUE(input.key_held("Escape"));
    frames(1);
    EXPECT_FALSE(input.back_key_down());
    EXPECT_TRUE(input.key_held("Escape"));
    // The release of Escape and a full tap of R fall into one frame: both edges are reported, and
    // neither key is held afterwards.
    input.inject_key_up("Escape");
    input.inject_key_down("R");
    input.inject_key_up("R");
    frames(1);
    EXPECT_TRUE(input.key_up("Escape"));
    EXPECT_FALSE(input.key_held("Escape"));
    EXPECT_TRUE(input.key_down("R"));  // a press and release in one frame still counts
    EXPECT_FALSE(input.key_held("R"));
}

TEST_F(InputTest, APressIsTakenOnceAndNobodyElseSeesIt) {
    auto& input = engine_.input();
    input.inject_key_down("Escape");
    input.inject_key_down("R");
    frames(1);
    // Taking the press clears it for the rest of the frame, for back_key_down() as well, but
    // leaves the held state alone.
    EXPECT_TRUE(input.take_back_key());
    EXPECT_FALSE(input.take_back_key()) << "the second handler of the frame";
    EXPECT_FALSE(input.back_key_down());
    EXPECT_TRUE(input.key_held("Escape"));
    EXPECT_TRUE(input.key_down("R")) << "other keys are untouched";
    frames(1);
    EXPECT_FALSE(input.take_back_key()) << "a press is in one frame only";
    // Release and press arrive in the same frame, and the press still counts as a new one that can
    // be taken.
    input.inject_key_up("Escape");
    input.inject_key_down("Escape");
    frames(1);
    EXPECT_TRUE(input.take_back_key()) << "a new press";
}

TEST_F(InputTest, KnownKeysAreThoseTheWindowNames) {
    for (const char* key : {"A", "Z", "0", "9", "Escape", "Return", "Space", "Backspace", "Tab",
                            "Left", "Right", "Up", "Down", "PageUp", "F1", "F12"})
        EXPECT_TRUE(engine::Input::is_known_key(key)) << key;
    // Names must match exactly: case, surrounding spaces and leading zeros all matter, and
    // function keys end at F12.
    for (const char* key :
         {"", "a", "Esc", "escape", "ESCAPE", "F0", "F13", "F01", "AB", "Back", " Escape", "1 "})
        EXPECT_FALSE(engine::Input::is_known_key(key)) << key;
}

TEST_F(InputTest, TypedTextIsThereForTheFrameThatAppliesIt) {
    auto& input = engine_.input();
    input.inject_text("ro");
    input.inject_key_down("Backspace");
    // The key between the two texts does not split them; the frame reports them joined, in order
    // of arrival.
    input.inject_text("학습");
    EXPECT_EQ(input.text_typed(), "");
    frames(1);
    EXPECT_EQ(input.text_typed(), "ro학습");
    EXPECT_TRUE(input.key_down("Backspace"));
    frames(1);
    EXPECT_EQ(input.text_typed(), "");
}

TEST_F(InputTest, TheTopmostTargetByDepthGetsThePressDragAndRelease) {
    GameObject& back = engine_.create_object("back");
    GameObject& front = engine_.create_object("front");
    GameObject& elsewhere = engine_.create_object("elsewhere");
    elsewhere.set_local_position({0.5f, 0.5f, 0.0f});
    // Two separate targets, so the choice must be made across targets by depth: "front" with 5.0
    // wins over "back" with 1.0 although its target is registered last.
    BoxTarget low(engine_), high(engine_);
    low.boxes = {{back.ref(), 50.0f, 1.0}, {elsewhere.ref(), 50.0f, 1.0}};
    high.boxes = {{front.ref(), 50.0f, 5.0}};
    engine_.input().add_pointer_target(low);
    engine_.input().add_pointer_target(high);

    const Vec2 centre = engine_.screen().world_to_screen({0.0f, 0.0f, 0.0f});
    auto& input = engine_.input();
    input.inject_pointer_down(centre);
    frames(1);
    EXPECT_TRUE(input.pointer_down());
    EXPECT_TRUE(input.pointer_held());
    EXPECT_EQ(input.touch_count(), 1);
    // The release is at the same spot as the move, so there is one drag of 10 pixels, and the
    // point is still within the 50-pixel box, which makes it a click.
    input.inject_pointer_move(centre + Vec2{10.0f, 0.0f});
    input.inject_pointer_up(centre + Vec2{10.0f, 0.0f});
    frames(1);
    EXPECT_TRUE(input.pointer_up());
    EXPECT_EQ(input.touch_count(), 0);
    EXPECT_TRUE(low.events.empty());
    EXPECT_EQ(high.events,
              (std::vector<std::string>{"press front", "drag front 10", "click front"}));

    // Released away from what was pressed: no click.
    front.set_active(false);
    input.inject_pointer_down(centre);
    // No move is injected, so no drag is recorded even though the release is somewhere else.
    input.inject_pointer_up(engine_.screen().world_to_screen(elsewhere.world_position()));
    frames(1);
    EXPECT_EQ(low.events, (std::vector<std::string>{"press back", "release back"}));

    // Both targets are locals that end before the fixture's engine, so they are taken out while
    // they still exist.
    engine_.input().remove_pointer_target(low);
    engine_.input().remove_pointer_target(high);
}

TEST_F(InputTest, ExtraTouchesCountButOnlyThePrimaryPointerPresses) {
    auto& input = engine_.input();
    input.inject_pointer_down({10, 10}, 0);
    // The last argument tells the pointers apart, with 0 as the primary one; pointer 1 adds to the
    // count but does not move the reported position.
    input.inject_pointer_down({20, 20}, 1);
    frames(1);
    EXPECT_EQ(input.touch_count(), 2);
    EXPECT_EQ(input.pointer_position(), (Vec2{10, 10}));
    input.inject_pointer_up({10, 10}, 0);
    frames(1);
    EXPECT_EQ(input.touch_count(), 1);
    // Held follows the primary pointer alone, even with another touch still down.
    EXPECT_FALSE(input.pointer_held());
}

TEST(ScreenTest, TwoWorldUnitsTallWithTheOriginAtTheCentre) {
    engine::Screen screen(720, 1280);
    // On a 1280-pixel-high screen one world unit is 640 pixels and y grows upwards, so y = 1 lands
    // on 640 + 640 = 1280.
    EXPECT_EQ(screen.world_to_screen({0.0f, 0.0f, 0.0f}), (Vec2{360.0f, 640.0f}));
    EXPECT_EQ(screen.world_to_screen({0.0f, 1.0f, 0.0f}), (Vec2{360.0f, 1280.0f}));
    EXPECT_EQ(screen.world_to_screen({0.0f, -1.0f, 0.0f}), (Vec2{360.0f, 0.0f}));
    // The aspect is 720 / 1280 = 0.5625, and 360 + 0.5625 * 640 = 720, the right edge.
    EXPECT_NEAR(screen.world_to_screen({screen.aspect(), 0.0f, 0.0f}).x, 720.0f, 1e-3f);
    const Vec2 world = screen.screen_to_world({0.0f, 1280.0f});
    EXPECT_NEAR(world.x, -screen.aspect(), 1e-6f);
    EXPECT_NEAR(world.y, 1.0f, 1e-6f);
    // A UI root scaled like this puts virtual pixels 1:1 on screen pixels.
    EXPECT_FLOAT_EQ(screen.ui_root_scale() * 640.0f, 1.0f);
    engine::Screen degenerate(0, -5);
    // The height is raised to at least 1, so -5 becomes 1.
    EXPECT_EQ(degenerate.height(), 1);
}

}  // namespace
