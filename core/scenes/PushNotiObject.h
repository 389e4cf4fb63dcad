#pragma once
// Template of the notification object "im_PushNoti_obj": a top-level object that stays across
// every later scene load. The selector makes it once per process. The layers above this one put
// their components and templates on it through the furnisher set on the engine (the object is
// bare without one).
#include <functional>

#include "platform/engine/Template.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace entry_templates {

using PushNotiFurnisher = std::function<void(engine::GameObject&)>;

engine::Template push_noti_object();
// Called on every notification object the template builds from then on.
void set_push_noti_furnisher(engine::Engine& engine, PushNotiFurnisher furnisher);

}  // namespace entry_templates
