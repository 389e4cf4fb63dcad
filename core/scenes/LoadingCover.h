#pragma once
// Template of the clip main scene's loading cover, "loading_obj_with_whiteBG": a full-screen
// white background that takes every tap and a turning spinner, carrying
// LoadingObj_withBackground_manager. Visible when placed; unshow() fades it out.
// Place it under a UI root with ObjectHelper::create_obj(template, parent, template.name).
#include "platform/engine/Template.h"

namespace popup_templates {

engine::Template loading_cover();

}  // namespace popup_templates
