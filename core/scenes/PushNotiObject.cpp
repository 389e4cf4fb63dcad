/*
 * The furnisher lives in a slot local to the engine, which the setter fills and the template's
 * builder reads at build time, so setting one later does not reach an object already built.
 */
#include "core/scenes/PushNotiObject.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace entry_templates {
namespace {

struct FurnisherSlot {
    explicit FurnisherSlot(engine::Engine&) {}
    PushNotiFurnisher furnish;
};

}  // namespace

engine::Template push_noti_object() {
    return {"im_PushNoti_obj", [](engine::GameObject& root) {
                root.engine().keep_across_loads(root);
                if (const auto& furnish = root.engine().local<FurnisherSlot>().furnish)
                    furnish(root);
            }};
}

void set_push_noti_furnisher(engine::Engine& engine, PushNotiFurnisher furnisher) {
    engine.local<FurnisherSlot>().furnish = std::move(furnisher);
}

}  // namespace entry_templates
