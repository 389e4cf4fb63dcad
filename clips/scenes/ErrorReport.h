#pragma once
// Template of the report of a clip that never started, "error_report_obj": an object carrying
// Error_report_manager, made once per report at the top level; it goes away by itself.
#include "platform/engine/Template.h"

namespace clip_templates {

engine::Template error_report();

}  // namespace clip_templates
