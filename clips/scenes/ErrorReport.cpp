/*
 * Pairs the template's name with a builder that adds Error_report_manager to the object given.
 */
#include "clips/scenes/ErrorReport.h"

#include "clips/Error_report_manager.h"
#include "platform/engine/GameObject.h"

namespace clip_templates {

engine::Template error_report() {
    return {"error_report_obj", [](engine::GameObject& root) { root.add<Error_report_manager>(); }};
}

}  // namespace clip_templates
