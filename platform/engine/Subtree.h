#pragma once
// Walks over an object and everything below it, depth-first pre-order (the object first, then
// each child's subtree in child order), including inactive objects.
#include <vector>

#include "platform/engine/GameObject.h"

namespace engine {

// Calls visit(GameObject&) for each object; a visit that returns true stops the walk, and the
// object it stopped at is returned (nullptr when the walk went through). The tree must not
// change during the walk.
template <class Visit>
GameObject* walk_subtree(GameObject& top, Visit visit) {
    std::vector<GameObject*> pending = {&top};
    while (!pending.empty()) {
        GameObject* next = pending.back();
        pending.pop_back();
        if (visit(*next)) return next;
        const std::vector<GameObject*> children = next->children();
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return nullptr;
}

// The first component of type T in the subtree, else nullptr.
template <class T>
T* find_in_subtree(GameObject& top) {
    T* found = nullptr;
    walk_subtree(top, [&](GameObject& o) { return (found = o.get<T>()) != nullptr; });
    return found;
}

}  // namespace engine
