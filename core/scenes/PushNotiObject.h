#pragma once
// Template of the notification object "im_PushNoti_obj": a top-level object that stays across
// every later scene load. The selector makes it once per process.
#include "platform/engine/Template.h"

namespace entry_templates {

engine::Template push_noti_object();

}  // namespace entry_templates
