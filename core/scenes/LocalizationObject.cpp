#include "core/scenes/LocalizationObject.h"

#include <string>

#include "core/LocalizationManager.h"
#include "platform/engine/Engine.h"
#include "platform/services/PlatformInfo.h"

namespace localization_scene {

void place_manager(engine::Engine& engine) {
    // Made active only once its languages are set: outside a scene build it starts up at once.
    engine::GameObject& object = engine.create_object(kObjectName);
    object.set_active(false);
    auto& manager = object.add<LocalizationManager>();
    manager.languages = {std::string(services::kKorean), std::string(services::kEnglish)};
    object.set_active(true);
}

}  // namespace localization_scene
