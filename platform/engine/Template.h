#pragma once
// A template (prefab): a builder function that fills a fresh root object. Engine::instantiate
// names the root "name(Clone)", runs the builder, then the create hooks of everything built.
// The builder sets the root's own local position and scale when the template has them.
#include <functional>
#include <string>

namespace engine {

class GameObject;

struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;

    bool empty() const { return !build; }
};

}  // namespace engine
