/*
 * Finds an object's text by cast, since TextHolder is an interface separate from Component; dead
 * components are passed over.
 */
#include "platform/engine/TextHolder.h"

#include "platform/engine/GameObject.h"

namespace engine {

TextHolder* text_holder_of(const GameObject& object) {
    for (std::size_t i = 0; i < object.component_count(); ++i) {
        Component& c = object.component(i);
        if (!c.alive()) continue;
        if (auto* holder = dynamic_cast<TextHolder*>(&c)) return holder;
    }
    return nullptr;
}

}  // namespace engine
