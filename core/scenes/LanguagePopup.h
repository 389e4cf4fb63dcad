#pragma once
// Template of the language popup "lang_select_popup" that the clip main scene places: an object
// carrying OneBtn_popupManager (its `root` hidden until the scene shows it; `labelMsg` the title,
// `btnObj` the close button) and LangSelect_manager, with the buttons "onClick_kor",
// "onClick_eng" and "onClick_x" sending their names to it. The language in use is the primary
// button. Texts come from the localisation tables.
// Place one under a UI root with ObjectHelper::create_obj(template, parent, template.name).
#include "platform/engine/Template.h"

namespace popup_templates {

engine::Template language_popup();

}  // namespace popup_templates
