/*
 * Walks the object tree from each root of the engine and turns the widgets that would show into a
 * sorted list of draw items. Each visit hands its children a copy of the state that builds up on
 * the way down: alpha, panel place and clip. Items and their sort keys are gathered side by side
 * in tree order; after the last root the keys are sorted and the items moved out in that order.
 * Clipping and culling both work on screen rectangles projected from local ones.
 */
#include "platform/widgets/DrawList.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/ViewRoot.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/Widget.h"

namespace widgets {
namespace {

// Passed by value, so what a panel changes reaches its own object and the subtree below, but not
// its siblings.
struct Context {
    float alpha = 1.0f;
    int panel_depth = 0;
    int panel_order = 0;
    std::optional<Rect> clip;
};

// Panel depth outranks widget depth: a widget of depth 100 in a panel of depth 0 is drawn before
// one of depth -5 in a panel of depth 1.
struct Key {
    int panel_depth;
    int panel_order;
    int depth;
    std::size_t index;  // tree order: keeps the sort stable

    friend bool operator<(const Key& a, const Key& b) {
        if (a.panel_depth != b.panel_depth) return a.panel_depth < b.panel_depth;
        if (a.panel_order != b.panel_order) return a.panel_order < b.panel_order;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.index < b.index;
    }
};

class Collector {
  public:
    explicit Collector(const engine::Engine& engine) : engine_(engine) {}

    // The parent's world matrix comes down the walk, so no object climbs its parents again.
    void visit(const engine::GameObject& object, const engine::Affine& parent_world,
               Context context) {
        if (!object.active_in_hierarchy()) return;
        const engine::Affine world = parent_world * object.local_matrix();
        const Widget* first_widget = nullptr;
        bool panel_seen = false;
        for (std::size_t i = 0; i < object.component_count(); ++i) {
            const engine::Component& c = object.component(i);
            if (!c.alive() || !c.enabled()) continue;
            if (const auto* widget = dynamic_cast<const Widget*>(&c)) {
                widgets_.push_back(widget);
                if (first_widget == nullptr) first_widget = widget;
            } else if (!panel_seen) {
                if (const auto* panel = dynamic_cast<const Panel*>(&c)) {
                    panel_seen = true;
                    enter(*panel, world, context);
                }
            }
        }
        // Added only after the whole component loop, so a panel covers the widgets of its own
        // object even when it comes after them.
        for (const Widget* widget : widgets_)
            add(*widget, world, context);
        // The whole walk shares this buffer, so it must be empty before the recursion below fills
        // it again.
        widgets_.clear();
        // Children fade with the first enabled widget only, and other widgets on this object are
        // not affected by it. Under a panel of alpha 0.5, a first widget of alpha 0.5 leaves the
        // children 0.25.
        if (first_widget != nullptr) context.alpha *= first_widget->alpha();
        for (std::size_t i = 0; i < object.child_count(); ++i)
            visit(object.child(i), world, context);
    }

    std::vector<DrawItem> finish() {
        std::sort(keys_.begin(), keys_.end());
        std::vector<DrawItem> out;
        out.reserve(items_.size());
        for (const Key& key : keys_)
            out.push_back(std::move(items_[key.index]));
        return out;
    }

  private:
    void enter(const Panel& panel, const engine::Affine& world, Context& context) {
        context.alpha *= panel.alpha();
        context.panel_depth = panel.depth();
        // Counts from 1, so widgets under no panel (order 0) come before those of panels with
        // depth 0.
        context.panel_order = ++panels_;
        if (const auto clip = panel.clip_rect()) {
            const Rect on_screen = screen_rect(engine_, world, *clip);
            // A nested panel can only narrow the clip it inherits, while its depth above replaces
            // the outer one.
            context.clip = context.clip ? context.clip->intersected(on_screen) : on_screen;
        }
    }

    void add(const Widget& widget, const engine::Affine& world, const Context& context) {
        Color color = widget.color();
        color.a *= context.alpha;
        if (color.a <= 0.0f || !widget.shows_anything()) return;
        const Rect local = widget.local_rect();
        if (local.empty()) return;
        const Rect bounds = screen_rect(engine_, world, local);
        if (context.clip && context.clip->intersected(bounds).empty()) return;
        // Taken before the push below, so the index is that of the item about to be added.
        keys_.push_back({context.panel_depth, context.panel_order, widget.depth(), items_.size()});
        items_.push_back({&widget, world, color, context.clip, bounds});
    }

    const engine::Engine& engine_;
    std::vector<DrawItem> items_;
    std::vector<Key> keys_;
    std::vector<const Widget*> widgets_;  // of the object being visited
    int panels_ = 0;
};

}  // namespace

Rect screen_rect(const engine::Engine& engine, const engine::Affine& world, const Rect& local) {
    const engine::Screen& screen = engine.screen();
    // All four corners are projected because under rotation any of them can be the outermost.
    const engine::Vec2 corners[] = {
        screen.world_to_screen(world.apply({local.left, local.bottom, 0.0f})),
        screen.world_to_screen(world.apply({local.right, local.bottom, 0.0f})),
        screen.world_to_screen(world.apply({local.left, local.top, 0.0f})),
        screen.world_to_screen(world.apply({local.right, local.top, 0.0f}))};
    return bounding_box(corners);
}

std::vector<DrawItem> collect_draw_list(const engine::Engine& engine) {
    Collector collector(engine);
    for (const engine::GameObject* root : engine.roots()) {
        // A view root is seen from its own position: the walk starts as if it sat at the origin.
        const engine::Affine seen_from =
            root->get<engine::ViewRoot>() != nullptr
                ? engine::Affine::from_trs(engine::Vec3::zero() - root->local_position(),
                                           engine::Vec3::zero(), engine::Vec3::one())
                : engine::Affine::identity();
        collector.visit(*root, seen_from, {});
    }
    return collector.finish();
}

}  // namespace widgets
