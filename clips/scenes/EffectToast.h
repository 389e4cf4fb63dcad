#pragma once
// Template of the clip study screen's effect toast, "effect_obj": an object carrying
// EffectObj_manager whose `root` (hidden until a method shows it) holds a dark rounded
// background, the icon with its alpha tween (real time, from the alpha it shows to nothing over
// the toast's life) and a one-line white label that shrinks to fit beside the icon.
// The player controller places one instance per command under its effect parent.
#include "platform/engine/Template.h"

namespace clip_templates {

engine::Template effect_toast();

}  // namespace clip_templates
