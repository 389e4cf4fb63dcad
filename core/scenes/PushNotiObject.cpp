#include "core/scenes/PushNotiObject.h"

#include "platform/engine/Engine.h"

namespace entry_templates {

engine::Template push_noti_object() {
    return {"im_PushNoti_obj",
            [](engine::GameObject& root) { root.engine().keep_across_loads(root); }};
}

}  // namespace entry_templates
