/*
 * Scrolls by measuring first: state() unites the content's rectangles and compares them with the
 * panel's view rectangle, both in the view's own units. set_scroll_value() and drag() turn that
 * measurement into a distance, move_by() shifts the object and the clip offset by it in opposite
 * directions, and show_on_bar() measures again for the linked bar. No scroll position is stored;
 * it is derived anew from the geometry each time.
 */
#include "platform/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ViewRoot.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/ScrollBar.h"
#include "platform/widgets/Widget.h"
#include "platform/widgets/WidgetTree.h"

namespace widgets {
namespace {

// Transforms all four corners, because under a rotation two opposite corners would not bound the
// result.
Rect box_in(const engine::Affine& in_view, const Rect& r) {
    const engine::Vec3 corners[] = {
        in_view.apply({r.left, r.bottom, 0.0f}), in_view.apply({r.right, r.bottom, 0.0f}),
        in_view.apply({r.left, r.top, 0.0f}), in_view.apply({r.right, r.top, 0.0f})};
    return bounding_box(corners);
}

// The content's widgets in the view's own units: each child's matrix relative to the view is
// carried down the walk, so no child climbs its parents again. What lies below a clipping panel
// of the content shows only inside its clip region, so that region stands for it (a row of
// cards inside a list holds as much of the list as its frame, however long the row).
void unite_content(const engine::GameObject& object, const engine::Affine& relative, Rect& bounds) {
    for (std::size_t i = 0; i < object.child_count(); ++i) {
        const engine::GameObject& child = object.child(i);
        // An inactive child is skipped with everything below it.
        if (!child.active_in_hierarchy()) continue;
        const engine::Affine in_view = relative * child.local_matrix();
        bool clipped = false;
        for (std::size_t k = 0; k < child.component_count(); ++k) {
            const engine::Component& c = child.component(k);
            // A disabled clipping panel neither counts nor clips, so the walk goes on below it.
            if (!c.alive() || !c.enabled()) continue;
            if (const auto* widget = dynamic_cast<const Widget*>(&c)) {
                bounds = bounds.united(box_in(in_view, widget->local_rect()));
            } else if (const auto* panel = dynamic_cast<const Panel*>(&c)) {
                if (const auto clip = panel->clip_rect()) {
                    bounds = bounds.united(box_in(in_view, *clip));
                    clipped = true;
                }
            }
        }
        // Going below a clipping panel would add the hidden parts of its content to the bounds.
        if (!clipped) unite_content(child, in_view, bounds);
    }
}

}  // namespace

void ScrollView::set_scroll_bar(ScrollBar* bar) {
    // The old bar must let go of this view, or setting its value would still scroll here. Passing
    // the same bar again keeps its link.
    if (ScrollBar* old = bar_.get(); old != nullptr && old != bar) old->view_ = nullptr;
    bar_ = engine::Ref<ScrollBar>(bar);
    if (bar != nullptr) {
        bar->view_ = engine::Ref<ScrollView>(this);
        show_on_bar();
    }
}

ScrollBar* ScrollView::scroll_bar() const {
    return bar_.get();
}

Panel* ScrollView::panel() const {
    return object().get<Panel>();
}

std::optional<ScrollView::State> ScrollView::state() const {
    const Panel* p = panel();
    if (p == nullptr) return std::nullopt;
    Rect content;
    // Starting from the identity gives bounds in the view's own units. The walk begins at the
    // children, so a widget on the view's own object does not count as content.
    unite_content(object(), engine::Affine::identity(), content);
    if (content.empty()) return std::nullopt;
    const Rect view = p->view_rect();
    State s{content, view, 0.0f, 0.0f};
    if (direction == ScrollDirection::vertical) {
        s.extent = std::max(0.0f, content.height() - view.height());
        // Content from 0 down to -500 under a view of height 200 with its top at -60 gives extent
        // 300 and scrolled 60, a value of 0.2.
        s.scrolled = content.top - view.top;
    } else {
        s.extent = std::max(0.0f, content.width() - view.width());
        s.scrolled = view.left - content.left;
    }
    return s;
}

float ScrollView::scrollable_extent() const {
    const auto s = state();
    return s ? s->extent : 0.0f;
}

float ScrollView::visible_share() const {
    return share_of(state());
}

float ScrollView::scroll_value() const {
    return value_of(state());
}

float ScrollView::share_of(const std::optional<State>& s) const {
    if (!s) return 1.0f;
    const float whole =
        direction == ScrollDirection::vertical ? s->content.height() : s->content.width();
    const float seen = direction == ScrollDirection::vertical ? s->view.height() : s->view.width();
    // Content 500 high in a view of 200 gives 0.4; the clamp keeps content shorter than the view
    // at 1.
    return whole <= 0.0f ? 1.0f : std::clamp(seen / whole, 0.0f, 1.0f);
}

float ScrollView::value_of(const std::optional<State>& s) {
    // Also keeps the division below from an extent of 0.
    if (!s || s->extent <= 0.0f) return 0.0f;
    return std::clamp(s->scrolled / s->extent, 0.0f, 1.0f);
}

// Vertical: moving the object up by d shows content further down (scrolled grows by d).
// Horizontal: moving it left (d < 0) shows content further right (scrolled grows by -d).
void ScrollView::move_by(float local_delta) {
    // A NaN or infinite step would stay in the position and offset for good.
    if (local_delta == 0.0f || !std::isfinite(local_delta)) return;
    // Callers reach this only after state() gave a result, which requires the panel.
    Panel* p = panel();
    engine::GameObject& o = object();
    engine::Vec3 position = o.local_position();
    engine::Vec2 offset = p->clip_offset();
    const engine::Vec3 scale = o.local_scale();
    if (direction == ScrollDirection::vertical) {
        // The position is in the parent's units and the offset in the view's own, so only the
        // position takes the scale. At scale 2, a delta of 10 moves the object by 20 and the clip
        // region by -10, which leaves the region in place on screen.
        position.y += local_delta * scale.y;
        offset.y -= local_delta;
    } else {
        position.x += local_delta * scale.x;
        offset.x -= local_delta;
    }
    o.set_local_position(position);
    p->set_clip_offset(offset);
}

void ScrollView::set_scroll_value(float value) {
    const auto s = state();
    if (!s) return;
    value = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    const float wanted = s->extent * value;
    // The sign flips for horizontal because a positive delta lowers scrolled there. With extent
    // 300, value 0.5 and scrolled 60, the delta is 90 vertically and -90 horizontally.
    move_by(direction == ScrollDirection::vertical ? wanted - s->scrolled : s->scrolled - wanted);
    show_on_bar();
}

void ScrollView::drag(engine::Vec2 from_screen, engine::Vec2 to_screen) {
    if (!enabled()) return;
    const auto s = state();
    if (!s || s->extent <= 0.0f) return;
    engine::GameObject& o = object();
    // The pointer's way in the parent's space, then in the view's own units.
    const engine::Affine parent =
        o.parent() != nullptr ? engine::seen_matrix(*o.parent()) : engine::Affine::identity();
    // A parent matrix without an inverse, such as one scaled to zero, gives the pointer no place
    // in its space, so the drag is dropped.
    const auto inverse = parent.inverse();
    if (!inverse) return;
    const engine::Screen& screen = engine().screen();
    const engine::Vec2 a = screen.screen_to_world(from_screen);
    const engine::Vec2 b = screen.screen_to_world(to_screen);
    const engine::Vec3 pa = inverse->apply({a.x, a.y, 0.0f});
    const engine::Vec3 pb = inverse->apply({b.x, b.y, 0.0f});
    const bool vertical = direction == ScrollDirection::vertical;
    const float scale = vertical ? o.local_scale().y : o.local_scale().x;
    if (scale == 0.0f) return;
    // Dividing by the view's own scale turns a distance in the parent's space into the view's
    // units, which move_by() expects.
    const float moved = (vertical ? pb.y - pa.y : pb.x - pa.x) / scale;
    // Clamping the end position rather than the step stops the content exactly at its end: at
    // scrolled 290 of 300, a drag of 40 applies only 10.
    const float scrolled = std::clamp(s->scrolled + (vertical ? moved : -moved), 0.0f, s->extent);
    const float applied = scrolled - s->scrolled;
    move_by(vertical ? applied : -applied);
    show_on_bar();
}

void ScrollView::show_on_bar() {
    ScrollBar* bar = bar_.get();
    if (bar == nullptr) return;
    const auto s = state();
    // One measurement serves both numbers, so the content is walked once and the two agree.
    bar->show(value_of(s), share_of(s));
}

void ScrollView::on_frame() {
    if (panel() == nullptr) {
        // Shared by all scroll views, so the warning is logged once per process rather than every
        // frame.
        static bool warned = false;
        if (!warned) base::log_warning("a scroll view without a panel does not scroll");
        warned = true;
        return;
    }
    // Content can grow, shrink or move without any call to this view, so the bar is refreshed
    // every frame.
    show_on_bar();
}

}  // namespace widgets
