#pragma once
// Scene-object operations every scene shares: copy or instance objects under a parent, find a
// child, set one coordinate of a local position or scale, show and hide, colour and alpha tweens
// on widgets, booleans in the preference store as the texts "TRUE" / "FALSE". No state: every
// operation is static, so an instance (commonly a field named `ugm`) and the class behave alike.
// The preference operations use the current engine's store; the others the engine of the
// object they are given.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/widgets/Color32.h"
#include "platform/widgets/WidgetTween.h"

namespace widgets {
class Panel;
class Widget;
}  // namespace widgets

class ObjectHelper {
  public:
    // The name that keeps the engine's default name of a copy ("name(Clone)").
    static constexpr std::string_view kKeepName = "nothing";
    static constexpr std::string_view kTrue = "TRUE";
    static constexpr std::string_view kFalse = "FALSE";

    // A copy beside the source (same parent, local position and scale; rotation copied too).
    static engine::GameObject& copy_obj(const engine::GameObject& source, std::string_view name);
    // An instance of the template under `parent` (the top level when null) at the template's own
    // local position and scale.
    static engine::GameObject& create_obj(const engine::Template& source,
                                          engine::GameObject* parent, std::string_view name);
    // Null (logged) for a top-level object.
    static engine::GameObject* get_parentObj(const engine::GameObject& object);
    // The only child whatever its name; else the first direct child of that name; else null.
    static engine::GameObject* get_onlyOne_childObj(const engine::GameObject& object,
                                                    std::string_view name);

    static void set_local_x(engine::GameObject& object, float value);
    static void set_local_y(engine::GameObject& object, float value);
    static void set_localScale_x(engine::GameObject& object, float value);
    static void set_localScale_y(engine::GameObject& object, float value);

    // True exactly when the stored text is "TRUE"; an unset key reads as the default.
    static bool get_setting_bool(std::string_view key, bool fallback);
    static void save_setting_bool(std::string_view key, bool value);

    // Replaces any colour tween of the widget's object by one from the widget's own colour now.
    static void play_tween_color(widgets::Widget& widget, widgets::Color32 target, float seconds,
                                 widgets::TweenStyle style);
    // Alpha tweens through the tween already on the object (logged, nothing played, when the
    // object has none). The forms without a start alpha start from the alpha shown now.
    static void play_tween_alpha(widgets::Widget& widget, float from, float to, float seconds);
    static void play_tween_alpha(widgets::Widget& widget, float to, float seconds);
    static void play_tween_alpha(widgets::Panel& panel, float to, float seconds);
    static void play_tween_alpha(engine::GameObject& object, float from, float to, float seconds);

    // Null entries are skipped.
    static void set_allObjects_onOff(const std::vector<engine::ObjectRef>& objects, bool on);
    // Touches the own active flag only when it differs (the hierarchy is not looked at).
    static void set_onoff_obj_accordingly(engine::GameObject& object, bool value);

  protected:
    // The vector with one coordinate replaced.
    static engine::Vec3 replaced(engine::Vec3 vector, float engine::Vec3::*coordinate, float value);
};
