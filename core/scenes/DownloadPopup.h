#pragma once
// Template of the package download popup, "download_popup", carrying Download_popupManager: a
// dimming layer that swallows taps, a panel with the message, the progress bar and the cancel
// button `btnX` (which closes the popup until a caller binds it); `root` hidden until show().
// Place it under a UI root with ObjectHelper::create_obj(template, parent, template.name).
#include "platform/engine/Template.h"

namespace popup_templates {

engine::Template download_popup();

}  // namespace popup_templates
