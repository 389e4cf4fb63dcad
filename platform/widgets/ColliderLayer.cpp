/*
 * Routes the engine's pointer input to colliders, listeners and scroll views. hit_test() names the
 * object of the topmost collider, and the press that follows stores its collider, scroll views and
 * distance travelled in press_. Drags and the release work from that record and do nothing without
 * it, while the wheel keeps no state and finds its views anew. Listeners may disable or destroy
 * objects, so references are checked again before use.
 */
#include "platform/widgets/ColliderLayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/ViewRoot.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/PointerListener.h"
#include "platform/widgets/ScrollDragArea.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/WidgetTree.h"

namespace widgets {
namespace {

// Panel depth outweighs any widget depth in the one number the engine compares.
constexpr double kPanelDepthWeight = 1e6;

// What above() needs to rank a collider; one outside any panel has a null panel_object and panel
// depth 0.
struct Candidate {
    BoxCollider* collider;
    const engine::GameObject* panel_object;
    int panel_depth;
    int depth;
};

// True when a lies over b. Panel depth decides first: depth 0 in a panel of depth 2 beats depth 50
// in a panel of depth 1. Widget depths are compared only within the same panel.
bool above(const Candidate& a, const Candidate& b) {
    if (a.panel_depth != b.panel_depth) return a.panel_depth > b.panel_depth;
    if (a.panel_object != b.panel_object) {
        // At equal panel depth, a collider without a panel loses to one that has a panel.
        if (a.panel_object == nullptr) return false;
        if (b.panel_object == nullptr) return true;
        // The arguments are swapped because the later panel in the tree wins.
        return precedes_in_tree(*b.panel_object, *a.panel_object);
    }
    if (a.depth != b.depth) return a.depth > b.depth;
    return precedes_in_tree(b.collider->object(), a.collider->object());
}

BoxCollider* enabled_collider(const engine::GameObject& object) {
    for (BoxCollider* c : object.get_all<BoxCollider>())
        if (c->enabled()) return c;
    return nullptr;
}

// Tells every enabled listener on the object, each checked again before its turn, since a
// listener may disable or destroy the others.
void notify(engine::GameObject& object, void (PointerListener::*event)()) {
    // The list is complete before any listener runs, so changes a listener makes to the object's
    // components cannot upset the loop.
    std::vector<std::pair<engine::Ref<engine::Component>, PointerListener*>> listeners;
    for (PointerListener* listener : object.get_all<PointerListener>())
        listeners.emplace_back(dynamic_cast<engine::Component*>(listener), listener);
    for (auto& [component, listener] : listeners)
        if (component && component->enabled()) (listener->*event)();
}

// The scroll views a press or a wheel on the object moves.
std::vector<engine::Ref<ScrollView>> views_moved_from(const engine::GameObject& object) {
    // Views on the object come first, then those of each ancestor up to the root. Drag areas count
    // only on the object itself.
    std::vector<engine::Ref<ScrollView>> views;
    for (const engine::GameObject* o = &object; o != nullptr; o = o->parent())
        for (ScrollView* view : o->get_all<ScrollView>())
            views.emplace_back(view);
    for (const ScrollDragArea* area : object.get_all<ScrollDragArea>())
        if (area->enabled() && area->view) views.push_back(area->view);
    return views;
}

// Asked at the moment of moving: a view disabled during a press stays in the list and moves again
// once it is enabled.
bool can_move(const engine::Ref<ScrollView>& view) {
    return view && view->enabled() && view->object().active_in_hierarchy();
}

}  // namespace

ColliderLayer::ColliderLayer(engine::Engine& engine) : engine_(engine) {
    engine_.input().add_pointer_target(*this);
}

ColliderLayer::~ColliderLayer() {
    engine_.input().remove_pointer_target(*this);
}

void ColliderLayer::add(BoxCollider& collider) {
    // A collider already listed is left alone, which keeps colliders_ and index_ matched one to
    // one.
    if (!index_.emplace(&collider, colliders_.size()).second) return;
    colliders_.push_back(&collider);
}

void ColliderLayer::remove(BoxCollider& collider) {
    const auto found = index_.find(&collider);
    if (found == index_.end()) return;
    // The last one takes the freed place: the order among colliders decides no tap.
    BoxCollider* last = colliders_.back();
    // Removing A from [A, B, C] leaves [C, B] with C at place 0. If the collider is itself the
    // last, these two writes change nothing, and erasing its index entry afterwards still removes
    // it.
    colliders_[found->second] = last;
    index_[last] = found->second;
    colliders_.pop_back();
    index_.erase(&collider);
}

BoxCollider* ColliderLayer::topmost(engine::Vec2 screen) const {
    const engine::Vec2 world = engine_.screen().screen_to_world(screen);
    std::optional<Candidate> best;
    for (BoxCollider* collider : colliders_) {
        if (!collider->alive() || !collider->enabled()) continue;
        const engine::GameObject& object = collider->object();
        if (!object.active_in_hierarchy()) continue;
        const engine::Affine matrix = engine::seen_matrix(object);
        const auto inverse = matrix.inverse();
        // A matrix that cannot be inverted, such as one with zero scale, gives no local point to
        // test.
        if (!inverse) continue;
        // The point takes the object's own z, so a difference in depth cannot shift the local x
        // and y of a tilted object.
        const engine::Vec3 point{world.x, world.y, matrix.translation().z};
        const engine::Vec3 local = inverse->apply(point);
        if (!collider->box().contains(local.x, local.y)) continue;
        if (!inside_clip_regions(object, point)) continue;
        const Panel* panel = panel_of(object);
        const Candidate candidate{collider, panel ? &panel->object() : nullptr,
                                  panel ? panel->depth() : 0, raycast_depth(object)};
        if (!best || above(candidate, *best)) best = candidate;
    }
    return best ? best->collider : nullptr;
}

std::optional<engine::PointerHit> ColliderLayer::hit_test(engine::Vec2 screen) {
    BoxCollider* collider = topmost(screen);
    if (collider == nullptr) return std::nullopt;
    engine::GameObject& object = collider->object();
    const Panel* panel = panel_of(object);
    // Panel depth 2 and raycast depth 5 give 2000005. The order holds while raycast depths stay
    // well below the weight.
    const double depth = (panel ? panel->depth() : 0) * kPanelDepthWeight + raycast_depth(object);
    return engine::PointerHit{depth, object.ref()};
}

void ColliderLayer::pointer_pressed(const engine::PointerHit& hit, engine::Vec2 /*screen*/) {
    press_.reset();
    engine::GameObject* object = hit.object.get();
    if (object == nullptr) return;
    // The hit names only an object, so its first enabled collider stands for the press.
    BoxCollider* collider = enabled_collider(*object);
    if (collider == nullptr) return;
    collider->held_ = true;
    // Stored before the listeners run, so they find the press in place. The views are fixed here
    // and do not change during the drag.
    press_ = Press{engine::Ref<BoxCollider>(collider), views_moved_from(*object), 0.0f};
    notify(*object, &PointerListener::on_pointer_press);
}

void ColliderLayer::pointer_dragged(const engine::PointerHit& /*pressed*/, engine::Vec2 screen,
                                    engine::Vec2 delta) {
    if (!press_) return;
    // Adds up the path, not the distance from the start: 15 pixels out and 15 back make 30, too
    // far for a click.
    press_->travelled += std::hypot(delta.x, delta.y);
    // The loop runs over a copy, which stays valid even if something reached from drag() resets
    // press_.
    const std::vector<engine::Ref<ScrollView>> views = press_->views;
    for (const auto& view : views)
        if (can_move(view)) view->drag(screen - delta, screen);
}

void ColliderLayer::pointer_wheeled(const engine::PointerHit& hit, engine::Vec2 screen,
                                    engine::Vec2 notches) {
    engine::GameObject* object = hit.object.get();
    if (object == nullptr || enabled_collider(*object) == nullptr) return;
    const std::vector<engine::Ref<ScrollView>> views = views_moved_from(*object);
    const bool vertical_moves = std::any_of(views.begin(), views.end(), [](const auto& view) {
        return can_move(view) && view->direction == ScrollDirection::vertical &&
               view->scrollable_extent() > 0.0f;
    });
    // Turning the wheel away from the user shows what lies above (the content moves down), and
    // a sideways turn to the right shows what lies to the right (the content moves left); a
    // plain wheel's turn towards the user walks a row forward.
    const engine::Vec2 down{0.0f, -notches.y * kWheelNotchPixels};
    // With no vertical view able to move, notches (0, -1) give sideways -1 and a drag of -100
    // pixels in x. If a vertical view can move, the same turn leaves horizontal views still.
    const float sideways = notches.x != 0.0f || vertical_moves ? -notches.x : notches.y;
    const engine::Vec2 across{sideways * kWheelNotchPixels, 0.0f};
    for (const auto& view : views) {
        if (!can_move(view)) continue;
        const engine::Vec2 by = view->direction == ScrollDirection::vertical ? down : across;
        if (by.x != 0.0f || by.y != 0.0f) view->drag(screen, screen + by);
    }
}

void ColliderLayer::pointer_released(const engine::PointerHit& /*pressed*/, engine::Vec2 /*screen*/,
                                     const std::optional<engine::PointerHit>& under) {
    if (!press_) return;
    // The record is taken out and cleared first, so listeners run with no press pending and held()
    // already false.
    const Press press = std::move(*press_);
    press_.reset();
    BoxCollider* collider = press.collider.get();
    if (collider == nullptr) return;
    collider->held_ = false;
    const engine::ObjectRef object = collider->object().ref();
    notify(*object, &PointerListener::on_pointer_release);
    const bool back_over = under && under->object && under->object == object;
    // Checked after the release listeners, which may have destroyed the object or disabled its
    // collider. Exactly 20 pixels of travel still clicks.
    if (object && back_over && press.travelled <= kClickSlopPixels && press.collider &&
        press.collider->enabled())
        notify(*object, &PointerListener::on_pointer_click);
}

}  // namespace widgets
