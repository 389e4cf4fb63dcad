/*
 * Assembles the scrolling catalogue under its own UI root and returns pointers to the parts its
 * caller still has to wire. Sizes are worked out in design pixels under one scaled content object,
 * so only that object's scale depends on the screen's width. Today's card and the rows' parent go
 * inside the vertical view and move with it, while the page and the scroll bar are its siblings
 * and stay put.
 */
#include "clips/scenes/CatalogueArea.h"

#include "clips/scenes/CatalogueLook.h"
#include "clips/scenes/CatalogueParts.h"
#include "clips/scenes/CategoryRow.h"
#include "clips/scenes/TodayCard.h"
#include "core/ObjectHelper.h"
#include "core/SmoothScroll_manager.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/ScrollDragArea.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/UiRoot.h"

namespace catalogue_templates {
namespace {

using namespace catalogue_look;

// The 16:9 design screen's half height.
constexpr float kDesignHalfHeight = 960.0f;
constexpr int kPanelDepth = 1;
constexpr int kScrollBarWidth = 6;
constexpr float kScrollBarInset = 8.0f;
// Wide and tall enough for any screen shape.
constexpr int kPageSize = 6000;

}  // namespace

CatalogueArea build_catalogue_area(engine::GameObject& scene_manager) {
    engine::Engine& engine = scene_manager.engine();
    CatalogueArea area;
    area.root = &widgets::make_ui_root(engine, kCatalogueRootName);
    area.root->set_local_position({kCatalogueRootX, 0.0f, 0.0f});

    const engine::Screen& screen = engine.screen();
    const float fit = static_cast<float>(screen.width()) / kDesignWidth;
    // Half the screen's height in design pixels: 960 at 1080 x 1920, 1200 at 1080 x 2400.
    const float half_height =
        kDesignHalfWidth * static_cast<float>(screen.height()) / static_cast<float>(screen.width());
    engine::GameObject& content = engine.create_object("content", area.root);
    content.set_local_scale({fit, fit, 1.0f});

    // The page first, so it is drawn under the catalogue.
    engine::GameObject& page = catalogue_parts::add_box(content, "bg", "rect", kPageSize, kPageSize,
                                                        kPageColor, 0, 0, 0, widgets::Pivot::centre)
                                   .object();
    page.add<widgets::BoxCollider>().auto_fit = true;

    engine::GameObject& view = engine.create_object("Vertical_scrollView", &content);
    // Today's card keeps its place under the top band on taller screens.
    view.set_local_position({0.0f, half_height - kDesignHalfHeight, 0.0f});
    auto& panel = view.add<widgets::Panel>();
    panel.set_depth(kPanelDepth);
    panel.set_clipping(true);
    // The clip region is in the view's own space, and the view is raised by half_height - 960. The
    // top therefore stays at 810, while the bottom must take the raise off again to reach the
    // screen's edge. With a half height of 1200 the raise is 240 and the bottom -1440, giving a
    // region 2250 high centred at -315.
    const float top = kDesignHalfHeight - kTopBand;
    const float bottom = -half_height - (half_height - kDesignHalfHeight);
    panel.set_base_clip_region({0.0f, (top + bottom) / 2, kDesignWidth, top - bottom});
    auto& scroll = view.add<widgets::ScrollView>();
    scroll.direction = widgets::ScrollDirection::vertical;
    area.vertical_view = &view;

    page.add<widgets::ScrollDragArea>().view = scroll;

    // Where the content begins: its top meets the top of the view.
    catalogue_parts::add_box(view, "top_edge", "rect", static_cast<int>(kDesignWidth), 1,
                             widgets::Color::from_bytes(0, 0, 0, 0), 0, 0, top,
                             widgets::Pivot::top);
    area.showingToday_manager = &add_today_card(view, scene_manager);
    engine::GameObject& rows = engine.create_object("horizontal_scrolls", &view);
    rows.set_local_position({0.0f, kRowsYUp, 0.0f});
    area.horizontal_scrolls = &rows;
    const engine::Template row = category_row(scene_manager);
    area.row_template = &ObjectHelper::create_obj(row, &rows, row.name);

    // The bar hangs under the content, not the view, so the view's offset is added to its y: 240 -
    // 315 = -75 in the 1200 case, midway between 1050 and -1200.
    auto& bar = catalogue_parts::add_scroll_bar(
        content, "vertical_scrollBar", widgets::ScrollDirection::vertical, kScrollBarWidth,
        static_cast<int>(top - bottom), kDesignHalfWidth - kScrollBarInset,
        view.local_position().y + (top + bottom) / 2);
    scroll.set_scroll_bar(&bar);
    area.vertical_scrollBar = &bar;

    engine::GameObject& lock = engine.create_object("smoothScroll_manager", area.root);
    area.smoothScroll_manager = &lock.add<SmoothScroll_manager>();
    area.smoothScroll_manager->up_down_scroll = view.ref();
    return area;
}

}  // namespace catalogue_templates
