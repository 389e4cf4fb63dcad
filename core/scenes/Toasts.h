#pragma once
// Templates of the self-fading messages: "msg_obj" (a toast carrying MSG_Obj_manager: a dark
// rounded background with its pop-in scale tween and fade-out alpha tween, and a white label
// with its own fade-out; instantiate one per message) and "warning_msg" (a warning line carrying
// Warning_showing_manager: a dark background and a white label, each with an alpha tween,
// invisible until show_msg).
#include "platform/engine/Template.h"

namespace popup_templates {

engine::Template message_toast();
engine::Template warning_line();

}  // namespace popup_templates
