#pragma once
// Template of the advert list's loading popup, "Loading_popup", carrying Loading_popupObj: a
// dimming layer, a panel with the spinner (or the progress bar in its place) and the message;
// `root` hidden until show().
// Place it under a UI root with ObjectHelper::create_obj(template, parent, template.name).
#include "platform/engine/Template.h"

namespace popup_templates {

engine::Template loading_popup();

}  // namespace popup_templates
