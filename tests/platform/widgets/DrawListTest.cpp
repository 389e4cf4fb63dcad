/*
 * Builds small widget trees and checks the list of items collected for drawing: which widgets are
 * in it, in what order, and with what colour, bounds and clip rectangle. The helpers collect the
 * list anew on each call, so a change to a widget shows without running a frame. Widgets that
 * would show nothing are expected to be absent, not present with zero alpha or an empty area.
 */
#include "platform/widgets/DrawList.h"

#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/Texture.h"

namespace {

using engine::GameObject;
using widgets::DrawItem;

class DrawList : public widgettest::WidgetTest {
  protected:
    widgets::Sprite& sprite(const std::string& name, GameObject* parent = nullptr, int depth = 0) {
        auto& s = make(name, 0, 0, parent).add<widgets::Sprite>();
        s.set_depth(depth);
        return s;
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const DrawItem& item : widgets::collect_draw_list(engine_))
            out.push_back(item.widget->object().name());
        return out;
    }
    // Returns nullptr when the widget is not drawn. The pointer leads into items_, which the next
    // call replaces, so finish with one result before asking for another.
    const DrawItem* item(const std::string& name) {
        items_ = widgets::collect_draw_list(engine_);
        for (const DrawItem& i : items_)
            if (i.widget->object().name() == name) return &i;
        return nullptr;
    }
    std::vector<DrawItem> items_;
};

TEST_F(DrawList, AlphaOfAParentHidesItsChildrensDrawing) {
    auto& parent = sprite("parent");
    auto& child = sprite("child", &parent.object());
    child.set_alpha(0.8f);
    auto& grandchild = sprite("grandchild", &child.object());
    parent.set_alpha(0.5f);
    ASSERT_NE(item("grandchild"), nullptr);
    // Alphas multiply down the tree: 0.8 x 0.5 = 0.4 for the child, and the grandchild, with its
    // own alpha left at 1, gets the same 0.4.
    EXPECT_FLOAT_EQ(item("child")->color.a, 0.4f);
    EXPECT_FLOAT_EQ(item("grandchild")->color.a, 0.4f);
    EXPECT_EQ(child.alpha(), 0.8f);  // the widget keeps its own value

    parent.set_alpha(0.0f);
    EXPECT_TRUE(names().empty());
    parent.set_alpha(1.0f);
    grandchild.set_color({1.0f, 0.0f, 0.0f, 0.5f});
    // Only alpha is inherited: 0.5 x 0.8 x 1.0 = 0.4, while red, green and blue stay as set.
    EXPECT_EQ(item("grandchild")->color, (widgets::Color{1.0f, 0.0f, 0.0f, 0.4f}));

    // A panel's alpha multiplies the same way.
    GameObject& faded = make("faded");
    faded.add<widgets::Panel>().set_alpha(0.0f);
    sprite("under_faded", &faded);
    EXPECT_EQ(item("under_faded"), nullptr);
}

TEST_F(DrawList, PanelDepthThenWidgetDepthThenTreeOrderAndNothingInactive) {
    GameObject& top_panel = make("top_panel");
    top_panel.add<widgets::Panel>().set_depth(5);
    // Its depth of -3 would put it first among the sprites, but the panel's depth of 5 outranks
    // that and puts it last.
    sprite("a_top", &top_panel, -3);
    sprite("b_plain", nullptr, 9);
    sprite("c_plain", nullptr, 1);
    sprite("d_plain", nullptr, 1);
    auto& hidden = sprite("hidden");
    sprite("under_hidden", &hidden.object());
    // Switching the parent off must also remove "under_hidden", which is itself still active.
    hidden.object().set_active(false);
    auto& off = sprite("disabled");
    off.set_enabled(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"c_plain", "d_plain", "b_plain", "a_top"}));
}

TEST_F(DrawList, ClippingPanelsGiveTheirRectangleAndDropWhatLiesOutside) {
    GameObject& outer = make("outer", 100, 0);
    auto& panel = outer.add<widgets::Panel>();
    panel.set_clipping(true);
    panel.set_base_clip_region({0, 0, 200, 100});
    panel.set_clip_offset({10, 0});
    sprite("inside", &outer);
    // Spans 375 to 425 vertically, while the region ends at 50, so it is dropped.
    make("far", 0, 400, &outer).add<widgets::Sprite>().set_size(50, 50);
    GameObject& inner = make("inner", 0, 0, &outer);
    auto& inner_panel = inner.add<widgets::Panel>();
    inner_panel.set_clipping(true);
    inner_panel.set_base_clip_region({100, 0, 100, 400});
    make("nested", 100, 0, &inner).add<widgets::Sprite>();

    const DrawItem* inside = item("inside");
    ASSERT_NE(inside, nullptr);
    ASSERT_TRUE(inside->clip.has_value());
    // Screen: the root's origin is at (360, 640); the region is centred 110 to the right.
    EXPECT_EQ(*inside->clip, (widgets::Rect{370, 590, 570, 690}));
    EXPECT_EQ(inside->screen_bounds, (widgets::Rect{410, 590, 510, 690}));
    // This call replaces items_, so "inside" must not be read from here on.
    EXPECT_EQ(item("far"), nullptr);
    ASSERT_NE(item("nested"), nullptr);
    // The inner region alone runs from 510 to 610 across and 440 to 840 up. Cut by the outer one
    // it keeps 510 to 570 and 590 to 690.
    EXPECT_EQ(*item("nested")->clip, (widgets::Rect{510, 590, 570, 690}));
}

TEST_F(DrawList, EmptyLabelsAndImagelessTexturesDrawNothing) {
    auto& label = make("label").add<widgets::Label>();
    make("texture").add<widgets::Texture>();
    EXPECT_TRUE(names().empty());
    label.set_text("가");
    EXPECT_EQ(names(), std::vector<std::string>{"label"});
}

}  // namespace
