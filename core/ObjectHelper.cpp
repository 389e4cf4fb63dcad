/*
 * Collects static helpers for scene objects: copying and creating them, finding a parent or child,
 * changing one coordinate, storing booleans as text, playing tweens and switching objects on or
 * off. Nothing is kept between calls; the effects land on the objects passed in or in the current
 * engine's preferences. The alpha overloads share one lookup and one play function, while the
 * colour tween is built anew for each call. Lookups that fail log an error and give null, which
 * callers have to check.
 */
#include "core/ObjectHelper.h"

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/TweenColor.h"
#include "platform/widgets/Widget.h"

namespace {

// kKeepName is a marker rather than a name: passing it leaves the object's present name alone.
void rename_unless_kept(engine::GameObject& object, std::string_view name) {
    if (name != ObjectHelper::kKeepName) object.set_name(std::string(name));
}

widgets::TweenAlpha* alpha_tween_on(engine::GameObject& object) {
    auto* tween = object.get<widgets::TweenAlpha>();
    if (tween == nullptr)
        base::log_error(fmt::format("'{}' has no alpha tween; nothing is played", object.name()));
    return tween;
}

void play_alpha(widgets::TweenAlpha& tween, float from, float to, float seconds) {
    // Ends and duration are set before the restart, so that the run does not begin with the values
    // of an earlier one.
    tween.from = from;
    tween.to = to;
    tween.set_duration(seconds);
    tween.play_forward_from_start();
}

}  // namespace

// The pointer to member picks the coordinate, so one function serves x and y of both position and
// scale. The vector comes in by value; the caller's own is unchanged, and the other coordinates
// are carried over.
engine::Vec3 ObjectHelper::replaced(engine::Vec3 vector, float engine::Vec3::*coordinate,
                                    float value) {
    vector.*coordinate = value;
    return vector;
}

engine::GameObject& ObjectHelper::copy_obj(const engine::GameObject& source,
                                           std::string_view name) {
    // The copy becomes a sibling of the source and gets its local position and scale, so it lies
    // exactly over it until moved.
    engine::GameObject& copy = source.engine().clone(source, source.parent());
    copy.set_local_position(source.local_position());
    copy.set_local_scale(source.local_scale());
    rename_unless_kept(copy, name);
    return copy;
}

engine::GameObject& ObjectHelper::create_obj(const engine::Template& source,
                                             engine::GameObject* parent, std::string_view name) {
    // A parent decides which engine builds the instance; only without one is the current engine
    // used.
    engine::Engine& engine = parent != nullptr ? parent->engine() : engine::current();
    // The builder gives the root its own local transform while it already sits under the
    // parent, so the instance shows the template's local position and scale there.
    engine::GameObject& instance = engine.instantiate(source, parent);
    rename_unless_kept(instance, name);
    return instance;
}

engine::GameObject* ObjectHelper::get_parentObj(const engine::GameObject& object) {
    if (object.parent() == nullptr)
        base::log_error(fmt::format("'{}' has no parent", object.name()));
    return object.parent();
}

engine::GameObject* ObjectHelper::get_onlyOne_childObj(const engine::GameObject& object,
                                                       std::string_view name) {
    if (object.child_count() == 0) base::log_error("child cound 안 맞아 ");
    // A single child is returned whatever it is called; the name counts only when the count is not
    // one. With no child the search below still runs after the first error.
    if (object.child_count() == 1) return &object.child(0);
    if (engine::GameObject* found = object.find_child(name)) return found;
    base::log_error("can not find any child !!!");
    return nullptr;
}

void ObjectHelper::set_local_x(engine::GameObject& object, float value) {
    object.set_local_position(replaced(object.local_position(), &engine::Vec3::x, value));
}

void ObjectHelper::set_local_y(engine::GameObject& object, float value) {
    object.set_local_position(replaced(object.local_position(), &engine::Vec3::y, value));
}

void ObjectHelper::set_localScale_x(engine::GameObject& object, float value) {
    object.set_local_scale(replaced(object.local_scale(), &engine::Vec3::x, value));
}

void ObjectHelper::set_localScale_y(engine::GameObject& object, float value) {
    object.set_local_scale(replaced(object.local_scale(), &engine::Vec3::y, value));
}

bool ObjectHelper::get_setting_bool(std::string_view key, bool fallback) {
    // The fallback matters only when nothing is stored. Any stored text other than kTrue reads as
    // false, even with a fallback of true.
    return engine::current().prefs().get_string(key, fallback ? kTrue : kFalse) == kTrue;
}

void ObjectHelper::save_setting_bool(std::string_view key, bool value) {
    engine::current().prefs().set_string(key, value ? kTrue : kFalse);
}

void ObjectHelper::play_tween_color(widgets::Widget& widget, widgets::Color32 target, float seconds,
                                    widgets::TweenStyle style) {
    engine::GameObject& object = widget.object();
    // The old tween goes at once, so that it cannot keep writing its own colour beside the new
    // one.
    if (auto* running = object.get<widgets::TweenColor>())
        object.engine().destroy_immediate(*running);
    auto& tween = object.add<widgets::TweenColor>();
    // Starts from the colour shown at this moment, so interrupting a running change causes no
    // jump.
    tween.from = widget.color();
    tween.set_enabled(true);
    tween.to = target.to_color();
    tween.set_style(style);
    tween.set_duration(seconds);
    tween.play_forward_from_start();
}

void ObjectHelper::play_tween_alpha(widgets::Widget& widget, float from, float to, float seconds) {
    // Unlike the colour version this adds no tween: the object must already carry one, otherwise
    // the error is logged and the alpha stays as it is.
    if (auto* tween = alpha_tween_on(widget.object())) play_alpha(*tween, from, to, seconds);
}

void ObjectHelper::play_tween_alpha(widgets::Widget& widget, float to, float seconds) {
    play_tween_alpha(widget, widget.alpha(), to, seconds);
}

void ObjectHelper::play_tween_alpha(widgets::Panel& panel, float to, float seconds) {
    // The run starts from the panel's present alpha, as the widget overload without `from` does.
    if (auto* tween = alpha_tween_on(panel.object()))
        play_alpha(*tween, panel.alpha(), to, seconds);
}

void ObjectHelper::play_tween_alpha(engine::GameObject& object, float from, float to,
                                    float seconds) {
    if (auto* tween = alpha_tween_on(object)) play_alpha(*tween, from, to, seconds);
}

void ObjectHelper::set_allObjects_onOff(const std::vector<engine::ObjectRef>& objects, bool on) {
    for (const engine::ObjectRef& object : objects)
        if (object) object->set_active(on);
}

void ObjectHelper::set_onoff_obj_accordingly(engine::GameObject& object, bool value) {
    // set_active is called only on a change, so repeating the same value has no further effect.
    if (object.active_self() != value) object.set_active(value);
}
