#pragma once
// ObjectHelper's operations (inherited, the same behaviour) plus scene moves that remember the
// previous scene, the active scene's name, a deep child search, dates as yyyymmdd numbers and
// a broader set of transform, preference, tween and array operations. No state; every
// operation is static.
#include <optional>
#include <string>
#include <string_view>

#include "core/ObjectHelper.h"
#include "platform/engine/DateTime.h"

class ObjectHelper2 : public ObjectHelper {
  public:
    enum class TARGET_MAT { TRANS_DIFF = 0, STANDARD = 1 };

    // Preference key of the scene that was active when move_to_scene last ran.
    static constexpr std::string_view kPreviousSceneKey = "previous_scene";
    static constexpr std::string_view kNothing = "nothing";

    // Stores the active scene's name under "previous_scene", releases unreferenced assets,
    // loads the scene (a plain load, between frames) and releases again.
    static void move_to_scene(std::string_view scene);
    static std::string get_currentScene();
    // Nothing when unset or "nothing".
    static std::optional<std::string> get_previous_sceneName();
    // year * 10000 + month * 100 + day of the value's own fields.
    static int dateTime_to_yyyymmdd(const engine::DateTime& value);
    // First descendant of that name, depth-first pre-order, the parent itself not compared.
    static engine::GameObject* FindDeepChild(const engine::GameObject& parent,
                                             std::string_view name);
};
