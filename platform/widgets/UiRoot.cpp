/*
 * Keeps the object's scale uniform and equal to the screen's value, writing it only when it
 * differs. make_ui_root sets it before adding the component.
 */
#include "platform/widgets/UiRoot.h"

#include "platform/engine/Engine.h"

namespace widgets {

void UiRoot::fit() {
    const float s = engine().screen().ui_root_scale();
    if (object().local_scale() != engine::Vec3{s, s, s}) object().set_local_scale({s, s, s});
}

engine::GameObject& make_ui_root(engine::Engine& engine, std::string name) {
    engine::GameObject& root = engine.create_object(std::move(name));
    const float s = engine.screen().ui_root_scale();
    root.set_local_scale({s, s, s});
    root.add<UiRoot>();
    return root;
}

}  // namespace widgets
