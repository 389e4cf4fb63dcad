#pragma once
// Templates of the yes/no popups that scenes place: "twoBtn_popup" (a general question) and
// "twoBtn_popup_forPush" (the notification-setting prompt, whose panel `obj_to_show` the caller
// slides in). Each is an object carrying TwoBtn_popupManager with `root` hidden, a preset
// question in the label (shown when a caller gives an empty message) and yes/no buttons that
// close the popup until a caller binds them.
// Place one under a UI root with ObjectHelper::create_obj(template, parent, template.name).
#include "platform/engine/Template.h"

namespace popup_templates {

engine::Template two_button_popup();
engine::Template two_button_popup_for_push();

}  // namespace popup_templates
