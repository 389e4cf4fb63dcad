#pragma once
// Templates of the one-button message popups that scenes place and callers find by name:
// "oneBtn_popup", "oneBtn_popup_big" and "oneBtn_popup_veryBig", of growing panel size. Each is
// an object carrying OneBtn_popupManager whose `root` (a backdrop, a panel, `labelMsg` and
// `btnObj`) is hidden until a show form; the button closes the popup until a caller binds it.
// Place one under a UI root with ObjectHelper::create_obj(template, parent, template.name).
#include "platform/engine/Template.h"

namespace popup_templates {

engine::Template one_button_popup();
engine::Template one_button_popup_big();
engine::Template one_button_popup_very_big();

}  // namespace popup_templates
