#include "core/ObjectHelper2.h"

#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"

void ObjectHelper2::move_to_scene(std::string_view scene) {
    engine::Engine& engine = engine::current();
    const std::string active = engine.active_scene_name();
    engine.release_unreferenced_assets();
    engine.prefs().set_string(kPreviousSceneKey, active);
    engine.load_scene(scene);
    engine.release_unreferenced_assets();
}

std::string ObjectHelper2::get_currentScene() {
    return engine::current().active_scene_name();
}

std::optional<std::string> ObjectHelper2::get_previous_sceneName() {
    std::string name = engine::current().prefs().get_string(kPreviousSceneKey, kNothing);
    if (name == kNothing) return std::nullopt;
    return name;
}

int ObjectHelper2::dateTime_to_yyyymmdd(const engine::DateTime& value) {
    const engine::DateTime::CalendarDate date = value.calendar_date();
    return date.year * 10000 + date.month * 100 + date.day;
}

engine::GameObject* ObjectHelper2::FindDeepChild(const engine::GameObject& parent,
                                                 std::string_view name) {
    return parent.find_descendant(name);
}
