/*
 * Keeps a scene-tree node consistent while its active state, parent, transform and components
 * change. Activity and parent changes run in two stages: refresh_hierarchy_flag first settles the
 * derived flags through the affected subtree and collects components, then the engine awakens the
 * collected list, so the walk over the tree is over before awakening starts. World transforms are
 * not cached but computed from the parent chain on each call. Each object publishes its address in
 * a shared anchor and clears it on destruction.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Guarded.h"

namespace engine {

namespace detail {
const AnchorPtr& anchor_of(const GameObject& object) {
    return object.anchor_;
}
}  // namespace detail

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), anchor_(std::make_shared<detail::Anchor>()) {
    anchor_->object = this;
}

GameObject::~GameObject() {
    anchor_->object = nullptr;
}

void GameObject::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    std::vector<Component*> awakened;
    refresh_hierarchy_flag(awakened);
    engine_->awaken(awakened);
}

// The parent's derived flag must be settled before its children are visited, since each child
// reads it. An unchanged flag ends the walk: a child switched off itself stays inactive when its
// parent is switched on, so nothing below it can change.
void GameObject::refresh_hierarchy_flag(std::vector<Component*>& awakened) {
    const bool now = active_self_ && (parent_ == nullptr || parent_->active_in_hierarchy_);
    if (now == active_in_hierarchy_) return;
    active_in_hierarchy_ = now;
    for (const auto& c : components_) {
        if (!c->alive_) continue;
        // Readiness is noted on activation and deactivation alike; the steps after it are for
        // activation only.
        engine_->note_readiness(*c);
        if (!now) continue;
        engine_->queue_start(*c);
        // A component already created or queued for creation is left out, so toggling an object
        // does not awaken it a second time.
        if (!c->created_ && !c->create_queued_) awakened.push_back(c.get());
    }
    for (const auto& child : children_)
        child->refresh_hierarchy_flag(awakened);
}

void GameObject::set_parent(GameObject* parent, bool keep_world_position) {
    if (parent == parent_) return;
    if (!alive_) return;
    // A cycle would make the walks up parent_, such as world_matrix, run forever.
    if (parent != nullptr &&
        (!parent->alive_ || parent == this || parent->is_descendant_of(*this))) {
        base::log_error(fmt::format("object '{}' cannot be put under '{}'", name_, parent->name_));
        return;
    }
    // Must be read before parent_ changes, because it is computed through the old parent chain.
    const Vec3 world = world_position();
    // The returned pointer owns this object until it is pushed into the new sibling list.
    std::unique_ptr<GameObject> self = engine_->unlink(*this);
    parent_ = parent;
    engine_->siblings_of(parent).push_back(std::move(self));
    // Only the position is compensated. With unrotated, unscaled parents, an object at local x 0
    // moving from a parent at 10 to one at 4 gets local x 6.
    if (keep_world_position) set_world_position(world);
    std::vector<Component*> awakened;
    refresh_hierarchy_flag(awakened);
    engine_->awaken(awakened);
}

std::vector<GameObject*> GameObject::children() const {
    return detail::raw_pointers(children_);
}

// An object found in no sibling list also yields 0, the same as a first child.
std::size_t GameObject::sibling_index() const {
    const auto& siblings = engine_->siblings_of(parent_);
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

GameObject* GameObject::find_child(std::string_view name) const {
    for (const auto& child : children_)
        if (child->name_ == name) return child.get();
    return nullptr;
}

GameObject* GameObject::find_descendant(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
        if (GameObject* found = child->find_descendant(name)) return found;
    }
    return nullptr;
}

bool GameObject::is_descendant_of(const GameObject& ancestor) const {
    for (const GameObject* p = parent_; p != nullptr; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

Affine GameObject::local_matrix() const {
    return Affine::from_trs(local_position_, local_euler_, local_scale_);
}

Affine GameObject::world_matrix() const {
    Affine m = local_matrix();
    // Parents multiply from the left, so a point passes through the object's own transform first
    // and the topmost one last.
    for (const GameObject* p = parent_; p != nullptr; p = p->parent_)
        m = p->local_matrix() * m;
    return m;
}

Vec3 GameObject::world_position() const {
    if (parent_ == nullptr) return local_position_;
    // The object's own rotation and scale do not move its origin, so the parent's matrix is
    // enough.
    return parent_->world_matrix().apply(local_position_);
}

void GameObject::set_world_position(Vec3 p) {
    if (parent_ == nullptr) {
        local_position_ = p;
        return;
    }
    const auto inverse = parent_->world_matrix().inverse();
    if (!inverse) {
        base::log_warning(
            fmt::format("object '{}' keeps its position: a parent has scale 0", name_));
        return;
    }
    local_position_ = inverse->apply(p);
}

Vec3 GameObject::world_scale() const {
    return world_matrix().column_lengths();
}

void GameObject::attach(std::unique_ptr<Component> component, Component::Cloner cloner,
                        detail::AnchorPtr anchor) {
    // Stays valid after the moves below, which transfer only the owning pointer.
    Component& c = *component;
    c.object_ = this;
    c.cloner_ = cloner;
    // An anchor passed in is reused and now leads to this component.
    c.anchor_ = anchor ? std::move(anchor) : std::make_shared<detail::Anchor>();
    c.anchor_->component = &c;
    if (!alive_) {
        // Added during a destroy hook: it goes with its object, unseen.
        c.alive_ = false;
        c.anchor_->component = nullptr;
        // Still stored, so that the reference returned by add() does not dangle.
        components_.push_back(std::move(component));
        return;
    }
    components_.push_back(std::move(component));
    engine_->register_component(c);
}

bool GameObject::send_message(std::string_view name) {
    // Receivers are collected first because a handler may add components and so reallocate
    // components_. Each is checked again before its call, since an earlier handler may have
    // destroyed it. A handler that throws is logged and the rest still run.
    std::vector<Component*> receivers;
    for (const auto& c : components_)
        if (c->alive_ && c->exposes(name)) receivers.push_back(c.get());
    if (receivers.empty()) {
        base::log_debug(fmt::format("message {} has no receiver on object '{}'", name, name_));
        return false;
    }
    for (Component* c : receivers)
        if (c->alive_)
            detail::guarded(
                [&] { return fmt::format("message {} to {}", name, describe_component(*c)); },
                [&] { c->receive_message(name); });
    return true;
}

}  // namespace engine
