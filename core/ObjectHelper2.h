#pragma once
// ObjectHelper's operations (inherited, the same behaviour) plus scene moves that remember the
// previous scene, the active scene's name, a deep child search, dates as yyyymmdd numbers and
// a broader set of transform, preference, tween, resource and array operations. No state; every
// operation is static. Arrays are vectors; a "null array" is an empty optional. Null entries of
// object arrays are skipped.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ObjectHelper.h"
#include "platform/base/DateTime.h"
#include "platform/widgets/Color.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Material.h"

class ObjectHelper2 : public ObjectHelper {
  public:
    enum class TARGET_MAT { TRANS_DIFF = 0, STANDARD = 1 };

    using Objects = std::vector<engine::ObjectRef>;
    template <class T>
    using ArrayList = std::vector<T>;

    // Preference key of the scene that was active when move_to_scene last ran.
    static constexpr std::string_view kPreviousSceneKey = "previous_scene";
    static constexpr std::string_view kNothing = "nothing";
    static constexpr std::string_view kClickSoundMessage = "play_audio_if_exist";
    static constexpr std::string_view kLineSuffix = "_line";
    static constexpr std::string_view kSimpleShader = "UI/Unlit/Detail";
    static constexpr std::string_view kColorProperty = "_Color";
    // Thickness of a test line, in virtual pixels.
    static constexpr int kTestLinePixels = 2;

    // ---- scenes, dates, search ----
    // Stores the active scene's name under "previous_scene", releases unreferenced assets,
    // loads the scene (a plain load, between frames) and releases again.
    static void move_to_scene(std::string_view scene);
    static std::string get_currentScene();
    // Nothing when unset or "nothing".
    static std::optional<std::string> get_previous_sceneName();
    // year * 10000 + month * 100 + day of the value's own fields.
    static int dateTime_to_yyyymmdd(const base::DateTime& value);
    // First descendant of that name, depth-first pre-order, the parent itself not compared.
    static engine::GameObject* FindDeepChild(const engine::GameObject& parent,
                                             std::string_view name);
    // Every active object of the name, in search order; nothing when there is none.
    static std::optional<Objects> findObjects_byName(std::string_view name);

    // ---- destroying (all at once) ----
    // The first active object of the name; true when there was one.
    static bool destroy_obj_byName_ifExist(std::string_view name);
    static void destroy_objs_by_tag(std::string_view tag);
    static void destroy_objs(const std::optional<Objects>& objects);
    // Every object of the subtree, the object itself included, whose own flag is off.
    static void destroy_inactive_childObj(engine::GameObject& object);

    // Always null.
    template <class T>
    static T* get_only_oneObj_thisType() {
        return nullptr;
    }

    // ---- transforms ----
    static engine::GameObject& change_localScale(engine::GameObject& object, float factor);
    static void make_transform_same(const engine::GameObject& from, engine::GameObject& to);
    // Adds the offsets to the local position.
    static void compensate_vector(engine::GameObject& object, float x, float y, float z);
    static void set_local_z(engine::GameObject& object, float value);
    static void set_local_xyz(engine::GameObject& object, float x, float y, float z);
    // Adds the amount to the local x.
    static void make_minus_localX(engine::GameObject& object, float amount);
    // World y.
    static void set_y(engine::GameObject& object, float value);
    static void set_local_EulerAngles(engine::GameObject& object, float x, float y, float z);
    static void set_localScale_z(engine::GameObject& object, float value);
    static void set_localScale(engine::GameObject& object, float factor);
    static void set_localScale_xyz(engine::GameObject& object, float x, float y, float z);
    // The local y angle.
    static void set_grobal_rotation_y(engine::GameObject& object, float degrees);
    // Adds a uniform random offset in [-gap, gap] to each chosen local coordinate.
    static void make_position_randomError(engine::GameObject& object, float gap, bool x, bool y,
                                          bool z);

    // ---- world positions ----
    static float get_posX(const engine::GameObject& object);
    static float get_posY(const engine::GameObject& object);
    static float get_posZ(const engine::GameObject& object);
    static bool are_twoObjs_in_distance(const engine::GameObject& a, const engine::GameObject& b,
                                        float distance);
    static float get_manhattan_distance_usingXZ(const engine::GameObject& a,
                                                const engine::GameObject& b);

    // ---- preferences ----
    // Adds the delta to the stored integer (read with the default); returns the new value.
    static int plus_setting_int(std::string_view key, int delta, int fallback);

    // ---- tweens ----
    using ObjectHelper::play_tween_alpha;
    using ObjectHelper::play_tween_color;
    // The object forms add an alpha tween when the object has none. Without a start alpha the
    // tween starts from the alpha the object's widget (or else panel) shows now.
    static void play_tween_alpha(engine::GameObject& object, float from, float to, float seconds);
    static void play_tween_alpha(engine::GameObject& object, float to, float seconds);
    // From one colour to another on the object's widget, adding a colour tween when missing.
    static void play_tween_color(engine::GameObject& object, widgets::Color32 from,
                                 widgets::Color32 to, float seconds, bool ignore_time_scale);
    // Puts a running scale tween at its target; nothing to finish is no failure.
    static void stop_tween_scale(engine::GameObject& object);
    // Cancels every tween of the object, sets the start scale and eases out to the target.
    static void play_tween_scale(engine::GameObject& object, engine::Vec3 from, engine::Vec3 to,
                                 float seconds);

    // ---- buttons ----
    static void make_btnMessage_OnOff(const Objects& buttons, bool on);
    static void make_btnClick_sound(engine::GameObject& button);

    // ---- instancing and resources ----
    // An instance named `name` under `parent` at the world position, local scale and world
    // rotation of `place`.
    static engine::GameObject& creat_obj_from_template(const engine::Template& source,
                                                       std::string_view name,
                                                       engine::GameObject* parent,
                                                       const engine::GameObject& place);
    // The same from the template registered under the resource path; null (logged) when none.
    static engine::GameObject* creat_obj_from_ResourceFolder(std::string_view path,
                                                             std::string_view name,
                                                             engine::GameObject* parent,
                                                             const engine::GameObject& place);
    // The picture at the resource path (.png, .jpg or .jpeg); null (logged) when there is none;
    // the placeholder when it does not decode.
    static std::shared_ptr<const widgets::Image> get_img_in_ResourcesFolder(std::string_view path);
    // Every template directly in the resource folder but the one of that name.
    static std::vector<const engine::Template*> resource_loadALL(std::string_view folder,
                                                                 std::string_view except_name);
    // A hidden, unsaved material of the shader "UI/Unlit/Detail" with "_Color" set; the target
    // kind makes no difference.
    static widgets::Material MakeSimpleMaterial(TARGET_MAT target, widgets::Color color);
    // A new top-level object, the first object's name + "_line", drawing a thin line on screen
    // between the two objects' world positions.
    static engine::GameObject& make_testLine_betweenObjs(const engine::GameObject& from,
                                                         const engine::GameObject& to);

    // ---- values and arrays ----
    static widgets::Color make_color(int r, int g, int b, int a);
    // (value - min) / (max - min) * 100 truncated; 0 when min equals max.
    static int get_score_max100(float value, float min, float max);

    static Objects unify_two_objs(const Objects& a, const Objects& b) {
        return add_two_arrayList(a, b);
    }
    static ArrayList<engine::ObjectRef> Objs_to_arrayList(const Objects& objects) {
        return objects;
    }
    static Objects Arraylist_to_objs(const ArrayList<engine::ObjectRef>& list) { return list; }
    static std::vector<std::string> Arraylist_to_stringArray(const ArrayList<std::string>& list) {
        return list;
    }
    template <class T>
    static ArrayList<T> add_two_arrayList(const ArrayList<T>& a, const ArrayList<T>& b) {
        ArrayList<T> joined = a;
        joined.insert(joined.end(), b.begin(), b.end());
        return joined;
    }
    // The entries of `a` that `b` holds too, in the order of `a`.
    template <class T>
    static ArrayList<T> get_common_obj_between_twoArrayList(const ArrayList<T>& a,
                                                            const ArrayList<T>& b) {
        ArrayList<T> common;
        for (const T& entry : a)
            if (std::find(b.begin(), b.end(), entry) != b.end()) common.push_back(entry);
        return common;
    }
};
