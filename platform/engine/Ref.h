#pragma once
// Weak handles to objects and components. A Ref reads null from the moment its target is
// destroyed (at once, or at the end of the frame for an ordinary destroy); the target's memory
// may still exist until between frames, but no Ref reaches it. Refs are what components keep in
// their fields: when an object is cloned, every Ref inside the copied components that pointed
// into the source subtree is redirected to the matching copy.
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

class GameObject;
class Component;

namespace detail {

// One per object or component; the engine clears it on destroy.
struct Anchor {
    GameObject* object = nullptr;
    Component* component = nullptr;
};

using AnchorPtr = std::shared_ptr<Anchor>;

// Where a copied Ref points: while the target's engine copies a subtree that holds the target
// (Engine::clone), the target's copy; otherwise the target itself. The engine keeps the map for
// that one clone only (restored when the clone ends, however it ends), so no clone leaves it.
AnchorPtr remap_for_clone(const AnchorPtr& anchor);

const AnchorPtr& anchor_of(const GameObject& object);
const AnchorPtr& anchor_of(const Component& component);

}  // namespace detail

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target != nullptr) anchor_ = detail::anchor_of(*target);
    }
    Ref(T& target) : anchor_(detail::anchor_of(target)) {}
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
        : Ref(other.get()) {}

    Ref(const Ref& other) : anchor_(detail::remap_for_clone(other.anchor_)) {}
    Ref(Ref&&) noexcept = default;
    Ref& operator=(const Ref& other) {
        anchor_ = detail::remap_for_clone(other.anchor_);
        return *this;
    }
    Ref& operator=(Ref&&) noexcept = default;

    T* get() const {
        if (!anchor_) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return anchor_->object;
        } else {
            return anchor_->component == nullptr ? nullptr : static_cast<T*>(anchor_->component);
        }
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

  private:
    detail::AnchorPtr anchor_;
};

using ObjectRef = Ref<GameObject>;

}  // namespace engine
