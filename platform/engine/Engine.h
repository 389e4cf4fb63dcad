#pragma once
// The engine: the object tree, scenes, templates, routines, time, input, screen, folders and
// the preference store of one run. One instance is current (the latest constructed, until it
// is destroyed) so scene code can reach it through engine::current(); tests make a fresh one
// per test.
//
// One tick(dt), in this order:
//   1. time advances (game time by dt x time scale, real time by dt);
//   2. input: queued events apply, pointer events go to the pointer targets, focus changes go
//      to every component's on_application_focus;
//   3. start hooks of components due to start (their object active, themselves enabled);
//   4. per-frame hooks, in the order the components were added;
//   5. routines whose wait is over, in the order they were started (Routine.h);
//   6. frame hooks of stage tweens, then of stage polling (HTTP), in the order added;
//   7. ordinary destroys requested during the frame;
//   --- the frame is over ---
//   8. deferred frees: memory of destroyed objects and components, frames of ended routines;
//   9. a pending scene load;
//  10. the render hook.
// Anything requested between frames (a scene load, for instance) applies at once; an ordinary
// destroy requested between frames applies at the end of the next frame.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/base/Settings.h"
#include "platform/engine/Folders.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"

namespace engine {

class PrefStore;
class Renderer;

// What one run of the engine is made with; fixed for the engine's life (Engine::config()).
// Whatever is made per engine on first use (engine.local<T>(): resources, the HTTP client) takes
// its folders and options from here, never from the process's settings, so a test configures
// an engine instead of swapping settings around a first use.
struct EngineConfig {
    int screen_width = 720;
    int screen_height = 1280;
    std::filesystem::path data_dir;       // empty: default folder (Folders.h)
    std::filesystem::path cache_dir;      // empty: default folder
    std::filesystem::path resources_dir;  // empty: the shipped resources (Resources.h)
    // The settings of the run, where the layers above the engine read their own options (the
    // HTTP client's timeouts and limits, the sprite folder). Empty: their defaults.
    base::Settings settings;

    // From "screen_width", "screen_height", "data_dir", "cache_dir", "resources_dir", with
    // `settings` kept whole. Throws SettingsError.
    static EngineConfig from_settings(const base::Settings& settings);
};

enum class FrameStage { tweens, polling };
using HookId = std::uint64_t;
using SceneBuilder = std::function<void(Engine&)>;

class Engine {
  public:
    explicit Engine(EngineConfig config);
    Engine();  // from base::settings(), read now
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Throws std::logic_error when no engine exists.
    static Engine& current();
    static Engine* current_or_null();
    void make_current();

    // ---- objects ----
    // A new active object, last child of `parent` (top level when null, or when the parent is
    // destroyed: logged).
    GameObject& create_object(std::string name, GameObject* parent = nullptr);
    // A new "name(Clone)" root under `parent` built by the template, then its create hooks.
    GameObject& instantiate(const Template& source, GameObject* parent = nullptr);
    // A copy of `source` and its subtree under `parent`, named "name(Clone)": names, tags,
    // active flags, local transforms and copies of every copy-constructible component (Refs
    // into the source subtree redirected to the copies); then the copies' create hooks.
    GameObject& clone(const GameObject& source, GameObject* parent);

    // At once: unlinked now (no lookup finds it, Refs read null), destroy hooks run now.
    void destroy_immediate(GameObject& object);
    void destroy_immediate(Component& component);
    // At the end of the current frame (of the next one when called between frames).
    void destroy(GameObject& object);
    void destroy(Component& component);

    // A top-level object so marked survives scene loads with its subtree.
    void keep_across_loads(GameObject& object);

    // First object with the name that is active in the hierarchy (top-level objects in order,
    // each subtree depth-first pre-order).
    GameObject* find(std::string_view name) const;
    std::vector<GameObject*> find_with_tag(std::string_view tag) const;
    std::vector<GameObject*> roots() const;

    // ---- scenes ----
    void register_scene(std::string name, SceneBuilder builder);
    bool has_scene(std::string_view name) const;
    // Replaces every object not kept across loads by the scene's objects, between frames. A
    // second request before it applies replaces the first. Unknown names are refused (logged).
    bool load_scene(std::string_view name);
    bool reload_scene();
    const std::string& active_scene_name() const { return active_scene_; }
    std::optional<std::string> pending_scene() const { return pending_scene_; }

    // The texture cache (and whatever else holds assets) trims itself here.
    HookId add_asset_release_hook(std::function<void()> hook);
    void remove_asset_release_hook(HookId id);
    void release_unreferenced_assets();

    // ---- frames ----
    void tick(double real_dt);
    bool in_frame() const { return in_frame_; }
    HookId add_frame_hook(FrameStage stage, std::function<void()> hook);
    void remove_frame_hook(HookId id);
    void set_renderer(Renderer* renderer) { renderer_ = renderer; }
    void request_quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

    // State that a layer above the engine keeps once per engine (the tween runner, the widget
    // hit test, the HTTP client): T is made on first use as T(engine), taking what it needs
    // from config(), and destroyed with the engine, after every object, component and routine
    // frame is gone and before the engine's own parts.
    template <class T>
    T& local() {
        std::shared_ptr<void>& slot = locals_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>(*this);
        return *static_cast<T*>(slot.get());
    }

    const EngineConfig& config() const { return config_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    const Screen& screen() const { return screen_; }
    void set_screen(Screen screen) { screen_ = screen; }
    const Folders& folders() const { return folders_; }
    // Opened on first use in the persistent data folder. Throws PrefStoreError.
    PrefStore& prefs();
    std::size_t running_routines() const { return routines_.live_count(); }

  private:
    friend class GameObject;
    friend class Component;
    friend detail::AnchorPtr detail::remap_for_clone(const detail::AnchorPtr& anchor);
    using CloneRemap = std::map<const detail::Anchor*, detail::AnchorPtr>;

    struct Hook {
        HookId id;
        FrameStage stage;
        std::function<void()> run;
        bool removed = false;
    };
    // Create hooks wait while a scene or template is being built.
    class BuildScope;

    void register_component(Component& component);
    // Whether the component's per-frame hook is due (started, enabled, its object active), kept
    // beside the frame list so a frame passes over the others without touching them.
    void note_readiness(Component& component);
    // Into the list of components waiting to start, once; a component whose object is inactive
    // leaves it at the next start pass and comes back when its object becomes active.
    void queue_start(Component& component);
    void awaken(const std::vector<Component*>& components);
    void run_create(Component& component);
    void flush_created();
    void retire(Component& component, std::vector<Component*>& dying);
    void mark_dead(GameObject& object, std::vector<Component*>& dying);
    std::unique_ptr<GameObject> unlink(GameObject& object);
    std::vector<std::unique_ptr<GameObject>>& siblings_of(GameObject* parent);
    void run_destroy_hooks(const std::vector<Component*>& dying);
    void copy_subtree(const GameObject& source, GameObject& copy,
                      std::vector<std::pair<const Component*, GameObject*>>& components,
                      CloneRemap& remap);
    void run_start_hooks();
    void run_frame_hooks();
    void run_stage(FrameStage stage);
    void apply_queued_destroys();
    void free_deferred();
    void apply_pending_load();

    EngineConfig config_;
    Screen screen_;
    Folders folders_;
    std::unique_ptr<PrefStore> prefs_;
    Time time_;
    Input input_;
    RoutineScheduler routines_{time_};
    Renderer* renderer_ = nullptr;

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> frame_list_;     // live components in the order added; holes = null
    std::vector<std::uint8_t> frame_ready_;  // per frame-list slot: note_readiness
    std::size_t frame_list_holes_ = 0;
    std::vector<Component*> unstarted_;  // waiting to start, their objects active (or just added)
    std::vector<Component*> pending_create_;
    int build_depth_ = 0;

    std::vector<ObjectRef> destroy_queue_;
    std::vector<Ref<Component>> component_destroy_queue_;
    std::vector<std::unique_ptr<GameObject>> dead_objects_;
    std::vector<std::unique_ptr<Component>> dead_components_;

    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::string active_scene_;
    std::optional<std::string> pending_scene_;
    bool applying_load_ = false;

    std::vector<Hook> frame_hooks_;
    std::vector<std::pair<HookId, std::function<void()>>> asset_release_hooks_;
    HookId next_hook_id_ = 1;

    bool in_frame_ = false;
    bool quit_requested_ = false;
    // Set while clone() copies components: where Refs into the source subtree now point.
    const CloneRemap* clone_remap_ = nullptr;

    std::map<std::type_index, std::shared_ptr<void>> locals_;  // last: destroyed first
};

// The current engine (Engine::current()).
inline Engine& current() {
    return Engine::current();
}

}  // namespace engine
