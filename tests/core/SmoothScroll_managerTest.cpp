// The drag-direction lock: a press sampled over two frames locks one direction, an unclear move
// is sampled again, lifting the finger frees every scroll view, and before the rows are assigned
// presses change nothing.
#include <gtest/gtest.h>

#include "core/SmoothScroll_manager.h"
#include "core/Touch_test_manager.h"
#include "platform/widgets/ScrollView.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using MODE = SmoothScroll_manager::MODE;

// One vertical view and two horizontal rows stand under a single direction lock. The rows are
// collected here but not handed to the lock until assign_rows(), which lets a test press before
// they are known.
class DragLock : public enginetest::EngineTest {
  protected:
    DragLock() {
        engine::GameObject& vertical = engine_.create_object("up_down");
        vertical_ = &vertical.add<widgets::ScrollView>();
        for (int i = 0; i < 2; ++i) {
            engine::GameObject& row = engine_.create_object("Horizontal_scrollView");
            rows_.push_back(row.ref());
            horizontal_.push_back(&row.add<widgets::ScrollView>());
        }
        lock_ = &engine_.create_object("smoothScroll_manager").add<SmoothScroll_manager>();
        lock_->up_down_scroll = vertical.ref();
        // One frame runs before any input, so the new objects have been through an update when the
        // first press arrives.
        frames(1);
    }
    void assign_rows() { lock_->left_right_scrolls = rows_; }
    // Presses at `from`, then moves by (dx, dy) spread over the two sampled frames.
    void press_and_move(float dx, float dy) {
        // Each step gets its own frame: for (3, 20) the finger is at (300, 600), then (301.5,
        // 610), then (303, 620). Injecting them all in one frame would leave the lock no movement
        // to sample between frames.
        const engine::Vec2 from{300.0f, 600.0f};
        input().inject_pointer_down(from);
        frames(1);
        input().inject_pointer_move({from.x + dx / 2, from.y + dy / 2});
        frames(1);
        input().inject_pointer_move({from.x + dx, from.y + dy});
        frames(1);
        // Remembered so that later moves and the release continue from where the finger is.
        at_ = {from.x + dx, from.y + dy};
    }
    void release() {
        input().inject_pointer_up(at_);
        frames(1);
    }
    engine::Input& input() { return engine_.input(); }
    bool horizontal_on() const { return horizontal_[0]->enabled() && horizontal_[1]->enabled(); }
    // Not the opposite of horizontal_on(): with one row on and one off both are false. The tests
    // check both to catch a lock that switches only some of the rows.
    bool horizontal_off() const { return !horizontal_[0]->enabled() && !horizontal_[1]->enabled(); }

    widgets::ScrollView* vertical_ = nullptr;
    std::vector<widgets::ScrollView*> horizontal_;
    std::vector<engine::ObjectRef> rows_;
    SmoothScroll_manager* lock_ = nullptr;
    engine::Vec2 at_;
};

TEST_F(DragLock, ClearMovesLockTheirDirectionUntilTheFingerIsLifted) {
    assign_rows();
    struct Case {
        float dx, dy;
        MODE mode;
        bool vertical_on, horizontal_on;
    };
    const Case cases[] = {
        {3.0f, 20.0f, MODE::UP_DOWN, true, false},     // 20 > 1.2 x 3
        {20.0f, 3.0f, MODE::LEFT_RIGHT, false, true},  // 20 > 1.5 x 3
        {-3.0f, -20.0f, MODE::UP_DOWN, true, false},   // either way along the axis
    };
    for (const Case& c : cases) {
        press_and_move(c.dx, c.dy);
        frames(1);
        EXPECT_EQ(lock_->mode, c.mode) << c.dx << "," << c.dy;
        EXPECT_EQ(vertical_->enabled(), c.vertical_on) << c.dx << "," << c.dy;
        EXPECT_EQ(horizontal_on(), c.horizontal_on) << c.dx << "," << c.dy;
        EXPECT_EQ(!horizontal_off(), c.horizontal_on) << c.dx << "," << c.dy;
        // A later turn of the same drag changes nothing: one decision per press.
        input().inject_pointer_move({at_.x + 200.0f, at_.y - 200.0f});
        // Four frames are enough for another sample to finish, as the unclear-move test shows, so
        // a second decision would be seen here.
        frames(4);
        EXPECT_EQ(lock_->mode, c.mode);
        release();
        EXPECT_EQ(lock_->mode, MODE::NORMAL);
        EXPECT_TRUE(vertical_->enabled());
        EXPECT_TRUE(horizontal_on()) << "lifting the finger frees every scroll view";
    }
}

TEST_F(DragLock, UnclearMoveIsSampledAgainUntilItIsClear) {
    assign_rows();
    // 11 is not above 1.2 x 10 = 12, and 10 not above 1.5 x 11 = 16.5.
    press_and_move(10.0f, 11.0f);
    EXPECT_EQ(lock_->mode, MODE::NORMAL);
    EXPECT_FALSE(lock_->is_checking_direction) << "no decision yet";
    EXPECT_TRUE(vertical_->enabled());
    EXPECT_TRUE(horizontal_on());
    // A frame later a new sample begins; the finger then goes clearly sideways.
    frames(1);
    EXPECT_TRUE(lock_->is_checking_direction) << "the press is sampled again";
    // Clear whichever point it is measured from: 40 across and 0 up from the last position, or 50
    // against 11 from the press, where 50 > 16.5.
    input().inject_pointer_move({at_.x + 40.0f, at_.y});
    frames(3);
    EXPECT_EQ(lock_->mode, MODE::LEFT_RIGHT);
    EXPECT_FALSE(vertical_->enabled());
    release();
}

TEST_F(DragLock, StillPressIsUndecided) {
    assign_rows();
    // With no movement both comparisons are 0 > 0, which is false, so neither direction can win
    // however often the press is sampled.
    press_and_move(0.0f, 0.0f);
    frames(6);
    EXPECT_EQ(lock_->mode, MODE::NORMAL);
    EXPECT_TRUE(vertical_->enabled());
    release();
}

TEST_F(DragLock, PressesChangeNothingBeforeTheRowsAreAssigned) {
    // With rows assigned this would lock UP_DOWN, since 40 > 1.2 x 3 = 3.6. NORMAL below therefore
    // comes from the missing rows and not from an unclear move.
    press_and_move(3.0f, 40.0f);
    frames(3);
    EXPECT_EQ(lock_->mode, MODE::NORMAL);
    EXPECT_FALSE(lock_->is_mouse_downed);
    EXPECT_TRUE(vertical_->enabled());
    EXPECT_TRUE(horizontal_on());
    // Called directly, without a press, to show that the method itself holds back until the rows
    // are there.
    lock_->turn_scroll_onOff(vertical_->object().ref().get(), false);
    EXPECT_TRUE(vertical_->enabled()) << "turning views off waits for the rows too";
    release();
}

TEST_F(DragLock, TheTouchTestLocksWithoutRowsFromItsStart) {
    // The fixture's lock goes first, so that only the touch test answers the presses and switches
    // the views. lock_ dangles until it is pointed at the new component below.
    engine_.destroy_immediate(lock_->object());
    auto& test = engine_.create_object("touch_test").add<Touch_test_manager>();
    test.up_down_scroll = vertical_->object().ref();
    lock_ = &test;
    frames(1);
    press_and_move(20.0f, 3.0f);
    frames(1);
    EXPECT_EQ(test.mode, MODE::LEFT_RIGHT) << "no rows were ever assigned";
    EXPECT_FALSE(vertical_->enabled());
    EXPECT_TRUE(horizontal_on()) << "rows it was never given stay as they are";
    release();
    EXPECT_TRUE(vertical_->enabled());
    // 11 is not above 12 and 10 is not above 16.5, so the mode stays NORMAL. It also shows that
    // the release above cleared the earlier LEFT_RIGHT.
    press_and_move(10.0f, 11.0f);  // unclear: sampled again
    EXPECT_EQ(test.mode, MODE::NORMAL);
    release();
}

}  // namespace
