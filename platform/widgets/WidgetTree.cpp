/*
 * Answers its questions by walking the object tree: up the parents for panels, clip regions and
 * tree order, and down the children for the depth of a tap. Nothing is cached, so each answer
 * reflects the tree at the time of the call.
 */
#include "platform/widgets/WidgetTree.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/engine/ViewRoot.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/Widget.h"

namespace widgets {
namespace {

const Widget* enabled_widget(const engine::GameObject& object) {
    for (const Widget* widget : object.get_all<Widget>())
        if (widget->enabled()) return widget;
    return nullptr;
}

// INT_MIN stands for no widget found. An inactive child is skipped with its whole subtree, while a
// child with a widget of its own is still searched further down.
int highest_below(const engine::GameObject& object) {
    int best = INT_MIN;
    for (std::size_t i = 0; i < object.child_count(); ++i) {
        const engine::GameObject& child = object.child(i);
        if (!child.active_in_hierarchy()) continue;
        if (const Widget* w = enabled_widget(child)) best = std::max(best, w->depth());
        best = std::max(best, highest_below(child));
    }
    return best;
}

std::vector<const engine::GameObject*> chain_from_top(const engine::GameObject& object) {
    std::vector<const engine::GameObject*> chain;
    for (const engine::GameObject* o = &object; o != nullptr; o = o->parent())
        chain.push_back(o);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

}  // namespace

Panel* panel_of(const engine::GameObject& object) {
    for (const engine::GameObject* o = &object; o != nullptr; o = o->parent())
        for (Panel* panel : o->get_all<Panel>())
            if (panel->enabled()) return panel;
    return nullptr;
}

// Does not stop at the nearest panel: nested clip regions all have to contain the point. Each test
// is made in the panel's own space, using x and y only.
bool inside_clip_regions(const engine::GameObject& object, engine::Vec3 seen) {
    for (const engine::GameObject* o = &object; o != nullptr; o = o->parent()) {
        for (const Panel* panel : o->get_all<Panel>()) {
            if (!panel->enabled()) continue;
            const auto clip = panel->clip_rect();
            if (!clip) continue;
            const auto inverse = engine::seen_matrix(*o).inverse();
            // A flattened panel has no inverse and so no area to be inside of.
            if (!inverse) return false;
            const engine::Vec3 local = inverse->apply(seen);
            if (!clip->contains(local.x, local.y)) return false;
        }
    }
    return true;
}

int raycast_depth(const engine::GameObject& object) {
    if (const Widget* own = enabled_widget(object)) return own->depth();
    const int below = highest_below(object);
    return below == INT_MIN ? 0 : below;
}

bool precedes_in_tree(const engine::GameObject& a, const engine::GameObject& b) {
    // An object does not precede itself, which keeps the order strict, as sorting needs.
    if (&a == &b) return false;
    const auto ca = chain_from_top(a);
    const auto cb = chain_from_top(b);
    std::size_t i = 0;
    // Skips the shared ancestors. For root/A/X and root/B/Y the chains part at index 1, so the
    // sibling order of A and B decides.
    while (i < ca.size() && i < cb.size() && ca[i] == cb[i])
        ++i;
    if (i == ca.size()) return true;   // a is an ancestor of b
    if (i == cb.size()) return false;  // b is an ancestor of a
    return ca[i]->sibling_index() < cb[i]->sibling_index();
}

std::optional<Rect> rect_between(const Rect& rect, const engine::Affine& from_world,
                                 const engine::Affine& to_world) {
    const auto inverse = to_world.inverse();
    if (!inverse) return std::nullopt;
    // The right-hand matrix applies first: from local space to world, then into the target's
    // space.
    const engine::Affine m = *inverse * from_world;
    // All four corners are needed, since a rotation between the spaces can make any of them the
    // outermost.
    const engine::Vec3 corners[] = {
        m.apply({rect.left, rect.bottom, 0.0f}), m.apply({rect.right, rect.bottom, 0.0f}),
        m.apply({rect.left, rect.top, 0.0f}), m.apply({rect.right, rect.top, 0.0f})};
    return bounding_box(corners);
}

}  // namespace widgets
