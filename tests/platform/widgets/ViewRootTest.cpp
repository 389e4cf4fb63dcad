// A UI root placed far from the world origin (where a scene's culling band expects it) is still
// seen from its own position: drawn on the screen, hit by taps, tapped by the driver and dragged
// by scroll views as if it sat at the origin, while world positions keep the placement.
#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "platform/engine/ViewRoot.h"
#include "platform/widgets/DrawList.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/ScrollView.h"
#include "tests/support/Drive.h"

namespace {

constexpr float kFar = 10000.0f;

class ViewRoot : public widgettest::WidgetTest {
  protected:
    ViewRoot() { root_.set_local_position({kFar, 0.0f, 0.0f}); }
    widgets::Rect drawn(const widgets::Widget& widget) {
        for (const auto& item : widgets::collect_draw_list(engine_))
            if (item.widget == &widget) return item.screen_bounds;
        ADD_FAILURE() << "not drawn";
        return {};
    }
};

TEST_F(ViewRoot, FarRootDrawsWhereARootAtTheOriginWould) {
    auto& box = make("box", 100.0f, -200.0f).add<widgets::Sprite>();
    box.set_size(40, 20);
    // 100 px right of the centre of a 720-wide screen, 200 below the middle.
    const widgets::Rect r = drawn(box);
    EXPECT_FLOAT_EQ(r.left, 360.0f + 80.0f);
    EXPECT_FLOAT_EQ(r.right, 360.0f + 120.0f);
    EXPECT_FLOAT_EQ(r.bottom, 640.0f - 210.0f);
    // Its world position keeps the placement: 10000 + 100 px in world units.
    EXPECT_NEAR(box.object().world_position().x, kFar + 100.0f * 2.0f / 1280.0f, 1e-3f);
    EXPECT_TRUE(engine::under_view_root(box.object()));
    EXPECT_NEAR(engine::seen_position(box.object()).x, 100.0f * 2.0f / 1280.0f, 1e-6f);

    // Objects under a plain top-level object are seen where they are.
    engine::GameObject& plain = engine_.create_object("plain");
    plain.set_local_position({0.5f, 0.0f, 0.0f});
    EXPECT_FALSE(engine::under_view_root(plain));
    EXPECT_EQ(engine::seen_position(plain).x, 0.5f);
}

TEST_F(ViewRoot, TapsAndTheDriverHitButtonsUnderAFarRoot) {
    engine_.create_object("target").add<widgettest::Inbox>(inbox_);
    button("far_button", -150.0f, 300.0f, 120, 60, 1, engine_.find("target"), "onClick");
    tap(at(-150.0f, 300.0f));
    ASSERT_EQ(inbox_.size(), 1u) << "a tap where the button is drawn reaches it";
    EXPECT_TRUE(testkit::drive(engine_, "tap far_button\n"));
    EXPECT_EQ(inbox_.size(), 2u) << "the driver taps where it is drawn";
    tap(at(150.0f, 300.0f));
    EXPECT_EQ(inbox_.size(), 2u);
}

TEST_F(ViewRoot, ScrollViewsUnderAFarRootDragByWholePixels) {
    engine::GameObject& view = make("view");
    auto& panel = view.add<widgets::Panel>();
    panel.set_clipping(true);
    panel.set_base_clip_region({0.0f, 0.0f, 400.0f, 200.0f});
    auto& scroll = view.add<widgets::ScrollView>();
    scroll.direction = widgets::ScrollDirection::horizontal;
    for (int i = 0; i < 10; ++i) {
        engine::GameObject& cell = button("cell", -150.0f + 100.0f * static_cast<float>(i), 0.0f,
                                          100, 100, 1, nullptr, "", &view);
        (void)cell;
    }
    frames(1);
    drag(at(0.0f, 0.0f), -37.0f, 0.0f);
    EXPECT_FLOAT_EQ(view.local_position().x, -37.0f) << "no precision lost to the far root";
}

}  // namespace
