#pragma once
// A node of the scene tree: a name, a tag, an own active flag and the derived active-in-
// hierarchy flag, a local transform (position, Euler degrees, scale) relative to its parent,
// children in order, and components. Objects are created, destroyed and owned by their Engine;
// code keeps them through ObjectRef. A destroyed object is unlinked at once and no lookup
// finds it; its memory lives until between frames.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Affine.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"

namespace engine {

class Engine;

namespace detail {
template <class T>
std::vector<T*> raw_pointers(const std::vector<std::unique_ptr<T>>& owned) {
    std::vector<T*> result;
    result.reserve(owned.size());
    for (const auto& p : owned)
        result.push_back(p.get());
    return result;
}
}  // namespace detail

class GameObject {
  public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    Engine& engine() const { return *engine_; }
    ObjectRef ref() { return ObjectRef(this); }

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }

    bool alive() const { return alive_; }
    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);
    bool kept_across_loads() const { return kept_; }

    // ---- tree ----
    GameObject* parent() const { return parent_; }
    // Moves the object under `parent` (nullptr: to the top level), as the last child. The local
    // transform stays unless keep_world_position, which keeps the world position instead.
    // Refused (logged) when it would make a cycle or the parent is destroyed.
    void set_parent(GameObject* parent, bool keep_world_position = false);
    std::size_t child_count() const { return children_.size(); }
    GameObject& child(std::size_t index) const { return *children_.at(index); }
    std::vector<GameObject*> children() const;
    // Position among its siblings (or among the top-level objects).
    std::size_t sibling_index() const;
    // First direct child with the name, active or not.
    GameObject* find_child(std::string_view name) const;
    // First descendant with the name, depth-first pre-order, active or not; not itself.
    GameObject* find_descendant(std::string_view name) const;
    bool is_descendant_of(const GameObject& ancestor) const;

    // ---- transform ----
    Vec3 local_position() const { return local_position_; }
    void set_local_position(Vec3 p) { local_position_ = p; }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(Vec3 s) { local_scale_ = s; }
    Vec3 local_euler_angles() const { return local_euler_; }
    void set_local_euler_angles(Vec3 degrees) { local_euler_ = degrees; }

    Affine local_matrix() const;
    Affine world_matrix() const;
    Vec3 world_position() const;
    // Unchanged (logged) when a parent's scale is 0, where no local position would do.
    void set_world_position(Vec3 p);
    Vec3 world_scale() const;

    // ---- components ----
    template <class T, class... Args>
    T& add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        Component::Cloner cloner = nullptr;
        if constexpr (std::is_copy_constructible_v<T>)
            cloner = [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        attach(std::move(component), cloner, nullptr);
        return result;
    }
    // First live component of type T (or derived from it), else nullptr.
    template <class T>
    T* get() const {
        for (const auto& c : components_)
            if (c->alive_)
                if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_all() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (c->alive_)
                if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
        return found;
    }
    std::size_t component_count() const { return components_.size(); }
    Component& component(std::size_t index) const { return *components_.at(index); }

    // Calls the operation, or starts the routine, registered under `name` on every component
    // that has it, in component order. Unknown names do nothing (logged at debug). Returns
    // whether any component had it.
    bool send_message(std::string_view name);

  private:
    friend class Engine;
    friend const detail::AnchorPtr& detail::anchor_of(const GameObject&);

    GameObject(Engine& engine, std::string name);
    void attach(std::unique_ptr<Component> component, Component::Cloner cloner,
                detail::AnchorPtr anchor);
    void refresh_hierarchy_flag(std::vector<Component*>& awakened);

    Engine* engine_;
    std::string name_;
    std::string tag_;
    detail::AnchorPtr anchor_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 local_position_ = Vec3::zero();
    Vec3 local_scale_ = Vec3::one();
    Vec3 local_euler_ = Vec3::zero();
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    bool alive_ = true;
    bool kept_ = false;
    bool destroy_queued_ = false;
};

}  // namespace engine
