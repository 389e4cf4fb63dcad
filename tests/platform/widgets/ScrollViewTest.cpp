#include <gtest/gtest.h>

#include <vector>

#include "WidgetTestSupport.h"
#include "platform/widgets/ColliderLayer.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/ScrollBar.h"
#include "platform/widgets/ScrollDragArea.h"
#include "platform/widgets/ScrollView.h"

namespace {

using engine::GameObject;
using widgets::ScrollDirection;
using widgets::ScrollView;

// A 400 x 300 clipped view at the centre with ten 100-pixel rows 110 apart (or columns), a
// still background behind it that drags it, and a button in the first row.
class ScrollViews : public widgettest::WidgetTest {
  protected:
    ScrollView& build(ScrollDirection direction) {
        GameObject& handler = make("handler");
        handler.add<widgettest::Inbox>(inbox_);
        view_ = &make("list");
        auto& panel = view_->add<widgets::Panel>();
        panel.set_clipping(true);
        panel.set_base_clip_region({0, 0, 400, 300});
        auto& view = view_->add<ScrollView>();
        view.direction = direction;
        GameObject& background = make("background");
        background.add<widgets::BoxCollider>().size = {400, 300, 1};
        background.add<widgets::ScrollDragArea>().view = &view;
        const bool vertical = direction == ScrollDirection::vertical;
        for (int i = 0; i < 10; ++i) {
            const float step = 110.0f * static_cast<float>(i);
            GameObject& row = vertical ? make("row" + std::to_string(i), 0, 100 - step, view_)
                                       : make("row" + std::to_string(i), -150 + step, 0, view_);
            row.add<widgets::Sprite>().set_size(vertical ? 380 : 100, vertical ? 100 : 280);
        }
        button("row_button", 0, 0, 60, 60, 5, &handler, "onClick", view_->find_child("row0"));
        return view;
    }
    // Where the clip region lies in the UI root's space: it must not move with the content.
    widgets::Rect clip_in_root() const {
        const widgets::Rect r = view_->get<widgets::Panel>()->view_rect();
        const engine::Vec3 p = view_->local_position();
        return {r.left + p.x, r.bottom + p.y, r.right + p.x, r.top + p.y};
    }
    GameObject* view_ = nullptr;
};

TEST_F(ScrollViews, DraggingMovesTheContentUnderAFixedClipRegionWithinItsEnds) {
    ScrollView& view = build(ScrollDirection::vertical);
    const widgets::Rect clip = clip_in_root();
    // Content 150 .. -940 (1090 tall) in a 300 view: 790 to scroll.
    EXPECT_FLOAT_EQ(view.scrollable_extent(), 790.0f);
    EXPECT_EQ(view.scroll_value(), 0.0f);
    drag(at(150, 0), 0, 79);  // finger up: the content follows it up
    EXPECT_NEAR(view.scroll_value(), 0.1f, 1e-5);
    EXPECT_NEAR(view_->local_position().y, 79.0f, 1e-3);
    EXPECT_EQ(clip_in_root(), clip);
    drag(at(150, 0), 0, -500);  // back past the start: stops there
    EXPECT_EQ(view.scroll_value(), 0.0f);
    drag(at(150, 0), 0, 5000);
    EXPECT_EQ(view.scroll_value(), 1.0f);
    EXPECT_NEAR(view_->local_position().y, 790.0f, 1e-3);
    EXPECT_EQ(clip_in_root(), clip);
}

TEST_F(ScrollViews, HorizontalViewsScrollLeftToRight) {
    ScrollView& view = build(ScrollDirection::horizontal);
    // Content -200 .. 890 (1090 wide) in a 400 view.
    EXPECT_FLOAT_EQ(view.scrollable_extent(), 690.0f);
    drag(at(0, 100), -345, 0);  // finger left: later columns come into view
    EXPECT_NEAR(view.scroll_value(), 0.5f, 1e-5);
    EXPECT_NEAR(view_->local_position().x, -345.0f, 1e-3);
    drag(at(0, 100), 0, 200);  // across its direction: no movement
    EXPECT_NEAR(view.scroll_value(), 0.5f, 1e-5);
}

// A wheel over the list scrolls it a notch at a time as a drag would, within its ends; a wheel
// outside every collider moves nothing, and a wheel holds no press. A plain wheel (vertical
// turns only) walks a horizontal list too.
TEST_F(ScrollViews, TheMouseWheelScrollsTheViewUnderIt) {
    struct Turn {
        engine::Vec2 where;
        engine::Vec2 notches;
        float value;  // the scroll value after it
    };
    for (const ScrollDirection direction :
         {ScrollDirection::vertical, ScrollDirection::horizontal}) {
        const bool vertical = direction == ScrollDirection::vertical;
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        ScrollView& view = build(direction);
        const float notch = widgets::kWheelNotchPixels / (vertical ? 790.0f : 690.0f);
        const engine::Vec2 on = at(0, 100), off = at(1000, 1000);
        const std::vector<Turn> turns =
            vertical
                ? std::vector<Turn>{{on, {0, -1}, notch},  // towards the user: down
                                    {on, {0, -1}, 2 * notch}, {on, {0, 1}, notch},  // away: back up
                                    {on, {1, 0}, notch},    // sideways: not its way
                                    {off, {0, -1}, notch},  // off the list
                                    {on, {0, -100}, 1.0f},  // stops at the end
                                    {on, {0, 100}, 0.0f}}
                : std::vector<Turn>{{on, {1, 0}, notch},       // right: later columns
                                    {on, {0, -1}, 2 * notch},  // a plain wheel: forward
                                    {on, {0, 1}, notch},      {on, {-1, 0}, 0.0f},
                                    {off, {0, -1}, 0.0f},     {on, {0, -100}, 1.0f}};
        for (const Turn& turn : turns) {
            engine_.input().inject_wheel(turn.where, turn.notches);
            frames(1);
            EXPECT_NEAR(view.scroll_value(), turn.value, 1e-4)
                << "after " << turn.notches.x << ", " << turn.notches.y;
            EXPECT_FALSE(engine_.input().pointer_held());
        }
        for (GameObject* old : root_.children())  // out of the next build's way
            old->set_active(false);
    }
}

TEST_F(ScrollViews, ASwitchedOffViewDoesNotMoveButCanStillBeSet) {
    ScrollView& view = build(ScrollDirection::vertical);
    view.set_enabled(false);
    drag(at(150, 0), 0, 200);
    EXPECT_EQ(view.scroll_value(), 0.0f);
    EXPECT_EQ(view_->local_position().y, 0.0f);
    view.set_scroll_value(0.5f);
    EXPECT_NEAR(view_->local_position().y, 395.0f, 1e-3);
    view.set_enabled(true);
    drag(at(150, 0), 0, -79);
    EXPECT_NEAR(view.scroll_value(), 0.4f, 1e-5);
}

TEST_F(ScrollViews, AButtonInTheListClicksOnATapButADragOverItScrolls) {
    ScrollView& view = build(ScrollDirection::vertical);
    tap(at(0, 100));
    EXPECT_EQ(inbox_, std::vector<std::string>{"onClick from row_button at handler"});
    drag(at(0, 100), 0, 60);
    EXPECT_EQ(inbox_.size(), 1u);
    EXPECT_NEAR(view.scroll_value(), 60.0f / 790.0f, 1e-5);
    // Scrolled out of the clip region, the button takes no tap.
    view.set_scroll_value(1.0f);
    tap(at(0, 100 + 790));
    EXPECT_EQ(inbox_.size(), 1u);
}

TEST_F(ScrollViews, TheScrollBarShowsTheValueSetsItAndPlacesItsThumb) {
    ScrollView& view = build(ScrollDirection::vertical);
    GameObject& bar_object = make("bar", 220, 0);
    bar_object.add<widgets::Sprite>().set_size(20, 300);
    auto& bar = bar_object.add<widgets::ScrollBar>();
    auto& thumb = make("thumb", 0, 0, &bar_object).add<widgets::Sprite>();
    bar.thumb = &thumb;
    view.set_scroll_bar(&bar);
    EXPECT_EQ(bar.scroll_view(), &view);
    EXPECT_NEAR(bar.bar_size(), 300.0f / 1090.0f, 1e-5);
    EXPECT_EQ(thumb.height(), 83);  // 300 x 300 / 1090
    EXPECT_NEAR(thumb.object().local_position().y, 150.0f - 41.5f, 1.0f);

    bar.set_value(0.5f);
    EXPECT_NEAR(view.scroll_value(), 0.5f, 1e-5);
    EXPECT_NEAR(thumb.object().local_position().y, 0.0f, 1.0f);
    drag(at(150, 0), 0, 79);
    EXPECT_NEAR(bar.value(), 0.6f, 1e-5);
    bar.set_value(7.0f);
    EXPECT_EQ(bar.value(), 1.0f);
    EXPECT_NEAR(thumb.object().local_position().y, -150.0f + 41.5f, 1.0f);
}

TEST_F(ScrollViews, ContentThatFitsStaysAndReadsZero) {
    ScrollView& view = build(ScrollDirection::vertical);
    for (int i = 2; i < 10; ++i)
        engine_.destroy_immediate(*view_->find_child("row" + std::to_string(i)));
    EXPECT_EQ(view.scrollable_extent(), 0.0f);
    drag(at(150, 0), 0, 100);
    view.set_scroll_value(1.0f);
    EXPECT_EQ(view.scroll_value(), 0.0f);
    EXPECT_EQ(view_->local_position().y, 0.0f);
}

}  // namespace

namespace {

// A list holding a row that scrolls on its own: the row's long content shows only in the row's
// clip region, so the list's extent is that region's, not the content's.
TEST_F(ScrollViews, NestedClippingPanelCountsAsItsRegion) {
    GameObject& list = make("outer");
    auto& panel = list.add<widgets::Panel>();
    panel.set_clipping(true);
    panel.set_base_clip_region({0, 0, 400, 300});
    auto& outer = list.add<ScrollView>();
    GameObject& row = make("row", 0, 100, &list);
    auto& row_panel = row.add<widgets::Panel>();
    row_panel.set_clipping(true);
    row_panel.set_base_clip_region({0, 0, 400, 100});
    auto& inner = row.add<ScrollView>();
    inner.direction = ScrollDirection::horizontal;
    for (int i = 0; i < 50; ++i)
        make("cell", -150 + 110.0f * static_cast<float>(i), 0, &row)
            .add<widgets::Sprite>()
            .set_size(100, 2000);  // far taller than the row shows
    GameObject& below = make("below", 0, -400, &list);
    below.add<widgets::Sprite>().set_size(380, 100);
    frames(1);
    // From the row's top (150) to the lower box's bottom (-450).
    EXPECT_FLOAT_EQ(outer.scrollable_extent(), 600.0f - 300.0f);
    EXPECT_FLOAT_EQ(inner.scrollable_extent(), 50 * 110.0f - 10.0f - 400.0f);
}

}  // namespace
