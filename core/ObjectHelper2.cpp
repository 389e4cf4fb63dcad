/*
 * Carries out small static operations on scenes and their objects, from scene moves and bulk
 * destruction to placement, tweens, resources and score arithmetic. Operations given an object
 * work through it or its own engine, while those given a name, tag, key or resource path mostly go
 * to the current engine. Two of them meet in the preference store: move_to_scene writes the scene
 * being left and get_previous_sceneName reads it back. Bulk destruction gathers references first
 * and destroys in a second pass, and both instancing calls here end in place_like.
 */
#include "core/ObjectHelper2.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <fmt/format.h>

#include "core/TweenShortcuts.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Subtree.h"
#include "platform/engine/WorldRotation.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/ButtonMessage.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/TextureCache.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/TweenColor.h"
#include "platform/widgets/Widget.h"

namespace {

// Reuses the tween the object already carries, so repeated plays do not stack components that
// would drive the same value.
template <class Tween>
Tween& tween_on(engine::GameObject& object) {
    if (auto* existing = object.get<Tween>()) return *existing;
    return object.add<Tween>();
}

// The alpha the object shows of its own: its widget's, else its panel's.
float shown_alpha(const engine::GameObject& object) {
    if (const auto* widget = object.get<widgets::Widget>()) return widget->alpha();
    if (const auto* panel = object.get<widgets::Panel>()) return panel->alpha();
    // With neither widget nor panel the object counts as fully opaque, so a fade without a start
    // alpha begins at 1.
    return 1.0f;
}

// Position and rotation are matched in world space, so the instance lines up with `place` whatever
// its parent is. The scale is copied as a local value: with local scale 1 under a parent scaled by
// 2, the instance still appears doubled.
engine::GameObject& place_like(engine::GameObject& instance, std::string_view name,
                               const engine::GameObject& place) {
    instance.set_name(std::string(name));
    instance.set_world_position(place.world_position());
    instance.set_local_scale(place.local_scale());
    engine::set_world_euler_angles(instance, engine::world_euler_angles(place));
    return instance;
}

}  // namespace

void ObjectHelper2::move_to_scene(std::string_view scene) {
    engine::Engine& engine = engine::current();
    // Copied before the load, so the stored name is that of the scene being left. Moving to the
    // scene that is already active stores that scene's own name.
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
    // The same text serves as the fallback for an unset key, so an unset key and a stored
    // "nothing" cannot be told apart.
    if (name == kNothing) return std::nullopt;
    return name;
}

int ObjectHelper2::dateTime_to_yyyymmdd(const base::DateTime& value) {
    const base::DateTime::CalendarDate date = value.calendar_date();
    // Each field gets its own decimal places: 7 March 2024 gives 20240000 + 300 + 7 = 20240307.
    // Such numbers sort in date order.
    return date.year * 10000 + date.month * 100 + date.day;
}

engine::GameObject* ObjectHelper2::FindDeepChild(const engine::GameObject& parent,
                                                 std::string_view name) {
    return parent.find_descendant(name);
}

std::optional<ObjectHelper2::Objects> ObjectHelper2::findObjects_byName(std::string_view name) {
    engine::Engine& engine = engine::current();
    Objects found;
    // Each found object is renamed while searching, so the next search finds the next one.
    const std::string hidden = std::string(name) + "_";
    // Names must stay changed until the loop ends; restoring one inside it would make the search
    // find that object again without end.
    while (engine::GameObject* object = engine.find(name)) {
        object->set_name(hidden);
        found.push_back(object->ref());
    }
    // Restores through the collected references, not by searching for the changed name, so objects
    // that were already called name + "_" keep their name.
    for (const engine::ObjectRef& object : found)
        object->set_name(std::string(name));
    if (found.empty()) return std::nullopt;
    return found;
}

// Takes one object per call; others of the same name remain, and a caller wanting them gone can
// repeat the call until it returns false.
bool ObjectHelper2::destroy_obj_byName_ifExist(std::string_view name) {
    engine::Engine& engine = engine::current();
    engine::GameObject* object = engine.find(name);
    if (object == nullptr) return false;
    engine.destroy_immediate(*object);
    return true;
}

void ObjectHelper2::destroy_objs_by_tag(std::string_view tag) {
    engine::Engine& engine = engine::current();
    Objects tagged;
    // References are collected before anything is destroyed, because destroying one object can
    // take tagged objects below it along.
    for (engine::GameObject* object : engine.find_with_tag(tag))
        tagged.push_back(object->ref());
    destroy_objs(tagged);
}

// Accepts the result of findObjects_byName directly, including its empty optional. Each entry is
// tested just before its turn and destroyed through its own engine, so the list may span engines.
void ObjectHelper2::destroy_objs(const std::optional<Objects>& objects) {
    if (!objects) return;
    for (const engine::ObjectRef& object : *objects)
        if (object) object->engine().destroy_immediate(*object);
}

void ObjectHelper2::destroy_inactive_childObj(engine::GameObject& object) {
    Objects inactive;
    // The walk only collects, since destroying during it would change the tree being walked.
    // Returning false lets it go on to the remaining objects.
    engine::walk_subtree(object, [&](engine::GameObject& o) {
        if (!o.active_self()) inactive.push_back(o.ref());
        return false;
    });
    destroy_objs(inactive);
}

// Multiplies the present scale, so calls add up: factor 2 applied twice gives 4 times the size,
// whereas set_localScale replaces the scale. After a factor of 0 no later factor brings the size
// back.
engine::GameObject& ObjectHelper2::change_localScale(engine::GameObject& object, float factor) {
    object.set_local_scale(object.local_scale() * factor);
    return object;
}

// Copies values relative to each object's parent. Under different parents the two objects can
// therefore still differ in world position, size and rotation.
void ObjectHelper2::make_transform_same(const engine::GameObject& from, engine::GameObject& to) {
    to.set_local_position(from.local_position());
    to.set_local_scale(from.local_scale());
    to.set_local_euler_angles(from.local_euler_angles());
}

void ObjectHelper2::compensate_vector(engine::GameObject& object, float x, float y, float z) {
    object.set_local_position(object.local_position() + engine::Vec3{x, y, z});
}

void ObjectHelper2::set_local_z(engine::GameObject& object, float value) {
    object.set_local_position(replaced(object.local_position(), &engine::Vec3::z, value));
}

void ObjectHelper2::set_local_xyz(engine::GameObject& object, float x, float y, float z) {
    object.set_local_position({x, y, z});
}

// The sign is taken as given: an amount of 5 moves x from 10 to 15, and moving the other way needs
// a negative amount.
void ObjectHelper2::make_minus_localX(engine::GameObject& object, float amount) {
    compensate_vector(object, amount, 0.0f, 0.0f);
}

// Works in world space, unlike set_local_z, so the result does not depend on where the parent
// stands.
void ObjectHelper2::set_y(engine::GameObject& object, float value) {
    object.set_world_position(replaced(object.world_position(), &engine::Vec3::y, value));
}

void ObjectHelper2::set_local_EulerAngles(engine::GameObject& object, float x, float y, float z) {
    object.set_local_euler_angles({x, y, z});
}

void ObjectHelper2::set_localScale_z(engine::GameObject& object, float value) {
    object.set_local_scale(replaced(object.local_scale(), &engine::Vec3::z, value));
}

void ObjectHelper2::set_localScale(engine::GameObject& object, float factor) {
    object.set_local_scale({factor, factor, factor});
}

void ObjectHelper2::set_localScale_xyz(engine::GameObject& object, float x, float y, float z) {
    object.set_local_scale({x, y, z});
}

// The angle is relative to the parent, so it equals the world angle only while the parent adds no
// rotation of its own.
void ObjectHelper2::set_grobal_rotation_y(engine::GameObject& object, float degrees) {
    object.set_local_euler_angles(replaced(object.local_euler_angles(), &engine::Vec3::y, degrees));
}

void ObjectHelper2::make_position_randomError(engine::GameObject& object, float gap, bool x, bool y,
                                              bool z) {
    // A coordinate that is not chosen uses up no random number, so the flags also decide which
    // draw the later coordinates receive.
    const auto offset = [gap](bool chosen) {
        return chosen ? engine::random_float(-gap, gap) : 0.0f;
    };
    // One draw per chosen coordinate, in x, y, z order.
    const float dx = offset(x);
    const float dy = offset(y);
    const float dz = offset(z);
    // The draws are held in named values because C++ leaves the evaluation order of call arguments
    // open; drawing inside this call could change the order.
    compensate_vector(object, dx, dy, dz);
}

float ObjectHelper2::get_posX(const engine::GameObject& object) {
    return object.world_position().x;
}

float ObjectHelper2::get_posY(const engine::GameObject& object) {
    return object.world_position().y;
}

float ObjectHelper2::get_posZ(const engine::GameObject& object) {
    return object.world_position().z;
}

bool ObjectHelper2::are_twoObjs_in_distance(const engine::GameObject& a,
                                            const engine::GameObject& b, float distance) {
    // Measures in all three world axes, and the limit itself counts as within distance.
    return (a.world_position() - b.world_position()).length() <= distance;
}

float ObjectHelper2::get_manhattan_distance_usingXZ(const engine::GameObject& a,
                                                    const engine::GameObject& b) {
    const engine::Vec3 d = a.world_position() - b.world_position();
    // Height is ignored: (1, 9, 2) and (4, 0, -2) are 3 + 4 = 7 apart.
    return std::abs(d.x) + std::abs(d.z);
}

int ObjectHelper2::plus_setting_int(std::string_view key, int delta, int fallback) {
    engine::PrefStore& prefs = engine::current().prefs();
    // The fallback matters only while the key is unset: with fallback 10 and delta 1 the first
    // call stores 11, and the next one starts from 11.
    const int value = prefs.get_int(key, fallback) + delta;
    prefs.set_int(key, value);
    return value;
}

void ObjectHelper2::play_tween_alpha(engine::GameObject& object, float from, float to,
                                     float seconds) {
    // Must come first, since the inherited form plays nothing on an object without an alpha tween.
    tween_on<widgets::TweenAlpha>(object);
    // The class qualifier selects the inherited form; without it this method would call itself
    // endlessly.
    ObjectHelper::play_tween_alpha(object, from, to, seconds);
}

void ObjectHelper2::play_tween_alpha(engine::GameObject& object, float to, float seconds) {
    // The current alpha is read before the other form touches the tween, so the fade continues
    // from what is on screen.
    play_tween_alpha(object, shown_alpha(object), to, seconds);
}

void ObjectHelper2::play_tween_color(engine::GameObject& object, widgets::Color32 from,
                                     widgets::Color32 to, float seconds, bool ignore_time_scale) {
    auto& tween = tween_on<widgets::TweenColor>(object);
    // Both ends, the duration and the time-scale choice are set before playing, since a reused
    // tween still holds its previous values.
    tween.from = from.to_color();
    tween.to = to.to_color();
    tween.set_duration(seconds);
    tween.set_ignore_time_scale(ignore_time_scale);
    tween.play_forward_from_start();
}

void ObjectHelper2::stop_tween_scale(engine::GameObject& object) {
    tween::finish_scale(object);
}

void ObjectHelper2::play_tween_scale(engine::GameObject& object, engine::Vec3 from, engine::Vec3 to,
                                     float seconds) {
    // Every tween of the object goes, not just a scale tween, so a move or fade in progress also
    // stops here.
    tween::stop_all(object);
    // The shortcut below receives no start value, so the start scale has to be on the object
    // already.
    object.set_local_scale(from);
    TweenShortcuts::Scale(object, to.x, to.y, to.z, seconds, tween::Ease::ease_out_sine);
}

// Switches the message components and leaves the button objects themselves active or inactive as
// they were.
void ObjectHelper2::make_btnMessage_OnOff(const Objects& buttons, bool on) {
    for (const engine::ObjectRef& button : buttons)
        if (button)
            for (auto* message : button->get_all<widgets::ButtonMessage>())
                message->set_enabled(on);
}

void ObjectHelper2::make_btnClick_sound(engine::GameObject& button) {
    button.send_message(kClickSoundMessage);
}

engine::GameObject& ObjectHelper2::creat_obj_from_template(const engine::Template& source,
                                                           std::string_view name,
                                                           engine::GameObject* parent,
                                                           const engine::GameObject& place) {
    // Taken from `place` rather than the current engine, so the instance is created in the engine
    // that `place` belongs to.
    engine::Engine& engine = place.engine();
    return place_like(engine.instantiate(source, parent), name, place);
}

engine::GameObject* ObjectHelper2::creat_obj_from_ResourceFolder(std::string_view path,
                                                                 std::string_view name,
                                                                 engine::GameObject* parent,
                                                                 const engine::GameObject& place) {
    const engine::Template* source = place.engine().local<engine::Resources>().find_template(path);
    if (source == nullptr) {
        base::log_error(fmt::format("no template resource \"{}\"", path));
        return nullptr;
    }
    return &creat_obj_from_template(*source, name, parent, place);
}

std::shared_ptr<const widgets::Image> ObjectHelper2::get_img_in_ResourcesFolder(
    std::string_view path) {
    // A missing file yields null but a file that does not decode yields the placeholder, so a
    // non-null result does not prove that the picture was readable.
    engine::Engine& engine = engine::current();
    const auto file = engine.local<engine::Resources>().find_file(path, {".png", ".jpg", ".jpeg"});
    if (!file) {
        base::log_error(fmt::format("no picture resource \"{}\"", path));
        return nullptr;
    }
    widgets::DecodeResult decoded = engine.local<widgets::TextureCache>().load(*file);
    if (decoded.image) return decoded.image;
    base::log_warning(
        fmt::format("picture resource \"{}\" shows a placeholder: {}", path, decoded.error));
    return widgets::placeholder_image();
}

std::vector<const engine::Template*> ObjectHelper2::resource_loadALL(std::string_view folder,
                                                                     std::string_view except_name) {
    std::vector<const engine::Template*> loaded;
    for (const engine::Template* source :
         engine::current().local<engine::Resources>().templates_in(folder))
        if (source->name != except_name) loaded.push_back(source);
    return loaded;
}

widgets::Material ObjectHelper2::MakeSimpleMaterial(TARGET_MAT, widgets::Color color) {
    widgets::Material material;
    material.shader = std::string(kSimpleShader);
    material.hidden_and_unsaved = true;
    material.colors.emplace(std::string(kColorProperty), color);
    return material;
}

engine::GameObject& ObjectHelper2::make_testLine_betweenObjs(const engine::GameObject& from,
                                                             const engine::GameObject& to) {
    engine::Engine& engine = from.engine();
    const engine::Vec3 a = from.world_position();
    const engine::Vec3 b = to.world_position();
    // Serves as the size of one virtual pixel in world units: the object is scaled by it, and the
    // length is divided by it.
    const float pixel = engine.screen().ui_root_scale();
    engine::GameObject& line = engine.create_object(from.name() + std::string(kLineSuffix));
    // A top-level object's local position is its world position, so the midpoint can be set
    // directly. For (0, 0) and (3, 4) with a pixel of 0.01, the centre is (1.5, 2), the angle
    // about 53.13 degrees and the length 5 / 0.01 = 500.
    line.set_local_position((a + b) * 0.5f);
    line.set_local_scale({pixel, pixel, 1.0f});
    const float degrees =
        static_cast<float>(std::atan2(b.y - a.y, b.x - a.x) * 180.0 / std::numbers::pi);
    line.set_local_euler_angles({0.0f, 0.0f, degrees});
    auto& sprite = line.add<widgets::Sprite>();
    sprite.set_sprite_name("rect");
    // Depth is left out of length and angle; it affects only the midpoint.
    const float length = std::hypot(b.x - a.x, b.y - a.y) / pixel;
    sprite.set_size(static_cast<int>(std::lround(length)), kTestLinePixels);
    return line;
}

widgets::Color ObjectHelper2::make_color(int r, int g, int b, int a) {
    return widgets::Color::from_bytes(r, g, b, a);
}

// The share is not limited to 0 to 100: 15 in the range 0 to 10 gives 150. A reversed range works
// too, as 5 between min 10 and max 0 gives 50. Fractions are cut toward zero, so 7 of 9 gives 77.
int ObjectHelper2::get_score_max100(float value, float min, float max) {
    // An empty range has no share to give; the division would not be a number.
    if (max == min) return 0;
    const double score =
        (static_cast<double>(value) - min) / (static_cast<double>(max) - min) * 100.0;
    // Catches NaN and infinite results from non-finite input, which the clamp could not turn into
    // a usable number.
    if (!std::isfinite(score)) return 0;
    // The clamp precedes the cast because converting a double outside the range of int is
    // undefined in C++.
    return static_cast<int>(std::clamp(score, double(std::numeric_limits<int>::min()),
                                       double(std::numeric_limits<int>::max())));
}
