/*
 * Keeps the object tree and drives it one tick at a time. Parents and roots_ own the objects,
 * while the frame list and the start and create queues hold raw component pointers. Destruction
 * therefore takes two steps: retire and mark_dead switch things off and cut their anchors at once,
 * then the memory waits in the dead lists for free_deferred. A component passes through
 * register_component, run_create, run_start_hooks and run_frame_hooks, with create hooks held back
 * while a BuildScope is open.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Renderer.h"

namespace engine {
namespace {

// Not an owner. If engine A is built, then B, and B is destroyed, this is null until
// A.make_current() is called; the earlier engine does not come back by itself.
Engine* g_current = nullptr;

constexpr const char* kPrefsFileName = "preferences.sqlite3";
// Destroy hooks may create objects while the engine shuts down; this many rounds settle it.
constexpr int kShutdownRounds = 8;

// Names a component's failing hook, made only when it fails.
auto about(const char* what, const Component& component) {
    // The component is captured by reference, so it must outlive the call the text is made for.
    // Destroy hooks meet this because dying components stay in memory until free_deferred.
    return
        [what, &component] { return fmt::format("{} of {}", what, describe_component(component)); };
}

}  // namespace

namespace detail {
// Only a clone of the target's own engine redirects; a destroyed target is never redirected.
AnchorPtr remap_for_clone(const AnchorPtr& anchor) {
    if (!anchor) return anchor;
    const GameObject* target = anchor->object != nullptr      ? anchor->object
                               : anchor->component != nullptr ? &anchor->component->object()
                                                              : nullptr;
    if (target == nullptr) return anchor;
    // Set only while clone() copies components. At other times, and for anchors outside the copied
    // subtree, the Ref keeps its original target.
    const Engine::CloneRemap* remap = target->engine().clone_remap_;
    if (remap == nullptr) return anchor;
    auto it = remap->find(anchor.get());
    return it == remap->end() ? anchor : it->second;
}
}  // namespace detail

// Counts nested builds, so that create hooks run once the outermost one is complete. A template
// instantiated inside a scene builder takes the depth from 1 to 2 and back to 1, which flushes
// nothing; the scene's own scope reaches 0 and flushes both.
class Engine::BuildScope {
  public:
    explicit BuildScope(Engine& engine) : engine_(engine) { ++engine_.build_depth_; }
    ~BuildScope() {
        if (--engine_.build_depth_ == 0) engine_.flush_created();
    }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

  private:
    Engine& engine_;
};

EngineConfig EngineConfig::from_settings(const base::Settings& settings) {
    EngineConfig config;
    config.screen_width = static_cast<int>(settings.get_int("screen_width", config.screen_width));
    config.screen_height =
        static_cast<int>(settings.get_int("screen_height", config.screen_height));
    config.data_dir = settings.get_string("data_dir");
    config.cache_dir = settings.get_string("cache_dir");
    config.resources_dir = settings.get_string("resources_dir");
    config.settings = settings;
    return config;
}

// The later initializers read config_, not the parameter, which has been moved from by then. This
// relies on config_ being declared before screen_ and folders_.
Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      screen_(config_.screen_width, config_.screen_height),
      folders_(config_.data_dir, config_.cache_dir) {
    g_current = this;
}

Engine::Engine() : Engine(EngineConfig::from_settings(base::settings())) {}

Engine::~Engine() {
    in_frame_ = false;
    for (int round = 0; round < kShutdownRounds && !roots_.empty(); ++round) {
        // Works on a copy of the pointers because destroy_immediate erases from roots_. A root
        // that another one's destroy hook has already destroyed is still in dead_objects_, so
        // reading its alive flag is valid and the call returns at once.
        std::vector<GameObject*> all = roots();
        for (GameObject* object : all)
            destroy_immediate(*object);
    }
    // Routines end while the destroyed components and objects still have memory, since a routine
    // may refer to them.
    routines_.end_all();
    dead_components_.clear();
    dead_objects_.clear();
    roots_.clear();
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::current() {
    if (g_current == nullptr) throw std::logic_error("no engine is running");
    return *g_current;
}

Engine* Engine::current_or_null() {
    return g_current;
}

void Engine::make_current() {
    g_current = this;
}

// ---- objects ---------------------------------------------------------------------------------

std::vector<std::unique_ptr<GameObject>>& Engine::siblings_of(GameObject* parent) {
    return parent == nullptr ? roots_ : parent->children_;
}

GameObject& Engine::create_object(std::string name, GameObject* parent) {
    // A destroyed parent is freed with its children at the next free_deferred, so a child placed
    // there would vanish with it.
    if (parent != nullptr && !parent->alive_) {
        base::log_warning(
            fmt::format("object '{}' made at the top level: its parent '{}' is destroyed", name,
                        parent->name_));
        parent = nullptr;
    }
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& result = *object;
    result.parent_ = parent;
    // Under a hidden parent the new object starts inactive in the hierarchy, and create hooks of
    // components added to it wait until it is shown.
    result.active_in_hierarchy_ = parent == nullptr || parent->active_in_hierarchy_;
    siblings_of(parent).push_back(std::move(object));
    return result;
}

GameObject& Engine::instantiate(const Template& source, GameObject* parent) {
    // Opened before the object exists, so components added by the builder queue their create
    // hooks. In an outermost call these run as the scope closes, before the caller gets the
    // instance.
    BuildScope scope(*this);
    GameObject& root = create_object(source.name + "(Clone)", parent);
    if (source.empty()) {
        base::log_error(
            fmt::format("template '{}' has no builder; the instance stays empty", source.name));
        return root;
    }
    detail::guarded([&] { return fmt::format("building template '{}'", source.name); },
                    [&] { source.build(root); });
    return root;
}

// First pass of clone(): makes the objects and reserves an anchor for each component that can be
// copied, but copies no component yet. The kept-across-loads mark is not carried over.
void Engine::copy_subtree(const GameObject& source, GameObject& copy,
                          std::vector<std::pair<const Component*, GameObject*>>& components,
                          CloneRemap& remap) {
    copy.tag_ = source.tag_;
    copy.local_position_ = source.local_position_;
    copy.local_scale_ = source.local_scale_;
    copy.local_euler_ = source.local_euler_;
    // Set before the children are made, because create_object derives each child's activity in the
    // hierarchy from its parent.
    copy.set_active(source.active_self_);
    remap[source.anchor_.get()] = copy.anchor_;
    for (const auto& c : source.components_) {
        if (!c->alive_) continue;
        // Such a component gets no entry in the remap, so a copied Ref to it still points at the
        // original.
        if (c->cloner_ == nullptr) {
            base::log_error(fmt::format("{} cannot be copied; the copy of '{}' lacks it",
                                        describe_component(*c), source.name_));
            continue;
        }
        remap[c->anchor_.get()] = std::make_shared<detail::Anchor>();
        components.emplace_back(c.get(), &copy);
    }
    for (const auto& child : source.children_)
        if (child->alive_)
            copy_subtree(*child, create_object(child->name_, &copy), components, remap);
}

// Works in three steps: copy_subtree builds the objects, the loop copies the components, and
// set_parent places the result. The BuildScope closes after all three, so create hooks see the
// finished copy under its final parent, unless an enclosing build delays them further.
GameObject& Engine::clone(const GameObject& source, GameObject* parent) {
    BuildScope scope(*this);
    // Built at the top level first, so a copy placed inside its own source is not copied again.
    GameObject& copy = create_object(source.name_ + "(Clone)", nullptr);
    if (!source.alive_) {
        base::log_error(fmt::format("destroyed object '{}' cannot be copied", source.name_));
        copy.set_parent(parent);
        return copy;
    }
    std::vector<std::pair<const Component*, GameObject*>> components;
    CloneRemap remap;
    copy_subtree(source, copy, components, remap);
    // Every copy anchor exists before any component is copied, so Refs between components of
    // the subtree land on the copies whatever their order. The map is this clone's only while
    // it runs: a clone made by a component's copy hands it back, and so does a throw.
    {
        struct RemapScope {
            const CloneRemap*& slot;
            const CloneRemap* outer;
            ~RemapScope() { slot = outer; }
        } scope_of_remap{clone_remap_, std::exchange(clone_remap_, &remap)};
        for (const auto& pair : components) {
            const Component* original = pair.first;
            GameObject* target = pair.second;
            std::unique_ptr<Component> duplicate;
            detail::guarded(about("copying", *original),
                            [&] { duplicate = original->cloner_(*original); });
            // The copy takes over the anchor reserved by copy_subtree, which other copies may
            // already refer to. If no duplicate was made, that anchor stays without a component.
            if (duplicate)
                target->attach(std::move(duplicate), original->cloner_,
                               remap.at(original->anchor_.get()));
        }
    }
    copy.set_parent(parent);
    return copy;
}

// The slot is the component's index in both frame_list_ and frame_ready_, so the two must grow
// together: with two entries present, the next component gets slot 2. Its ready byte stays 0 until
// its start hook has run.
void Engine::register_component(Component& component) {
    component.slot_ = frame_list_.size();
    frame_list_.push_back(&component);
    frame_ready_.push_back(0);
    queue_start(component);
    if (component.object_->active_in_hierarchy_) awaken({&component});
}

void Engine::note_readiness(Component& component) {
    const std::size_t slot = component.slot_;
    // The slot counts only if the list entry points back to this component. After retire the entry
    // is null, and after compaction it may belong to another component.
    if (slot >= frame_list_.size() || frame_list_[slot] != &component) return;
    frame_ready_[slot] = component.alive_ && component.started_ && component.enabled_ &&
                         component.object_->active_in_hierarchy_;
}

void Engine::queue_start(Component& component) {
    if (!component.alive_ || component.started_ || component.start_queued_) return;
    component.start_queued_ = true;
    unstarted_.push_back(&component);
}

void Engine::awaken(const std::vector<Component*>& components) {
    for (Component* c : components) {
        // During a build the component is queued, once, however often its object is switched on;
        // otherwise its create hook runs here.
        if (build_depth_ > 0) {
            if (!c->create_queued_) {
                c->create_queued_ = true;
                pending_create_.push_back(c);
            }
        } else {
            run_create(*c);
        }
    }
}

void Engine::run_create(Component& component) {
    if (!component.alive_ || component.created_) return;
    // Set before the hook runs, so a hook that hides and shows its own object does not start
    // itself a second time.
    component.created_ = true;
    detail::guarded(about("create hook", component), [&] { component.on_create(); });
}

void Engine::flush_created() {
    while (!pending_create_.empty()) {
        // The hooks run from a detached batch because one of them may open another build, which
        // appends to pending_create_ and would invalidate an iteration over it. The outer loop
        // repeats until nothing is left.
        std::vector<Component*> batch;
        batch.swap(pending_create_);
        for (Component* c : batch) {
            c->create_queued_ = false;
            // Still inactive: it is created when its object becomes active.
            if (c->alive_ && c->object_->active_in_hierarchy_) run_create(*c);
        }
    }
}

// The object must still be in its sibling list, as the search result is not tested. Its parent_ is
// left in place, so destroy hooks can still read it.
std::unique_ptr<GameObject> Engine::unlink(GameObject& object) {
    auto& siblings = siblings_of(object.parent_);
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& p) { return p.get() == &object; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    return owned;
}

void Engine::retire(Component& component, std::vector<Component*>& dying) {
    if (!component.alive_) return;
    component.alive_ = false;
    component.anchor_->component = nullptr;
    // Tasks are only flagged here, since the routine that caused the destruction may be one of
    // them and still be running. The scheduler's collect() is called later, from free_deferred.
    for (detail::RoutineTask* task : component.tasks_)
        task->ended = true;
    if (component.slot_ < frame_list_.size() && frame_list_[component.slot_] == &component) {
        // Leaves a hole instead of erasing, so the other components keep their slots and a loop
        // running over the list by index stays valid.
        frame_list_[component.slot_] = nullptr;
        frame_ready_[component.slot_] = 0;
        ++frame_list_holes_;
    }
    // A component whose create hook never ran gets no destroy hook either.
    if (component.created_) dying.push_back(&component);
}

// Marks the whole subtree before any hook runs, so no destroy hook finds part of it still alive.
// The order is parent before children, which is also the order of the hooks. Children remain owned
// by their parent.
void Engine::mark_dead(GameObject& object, std::vector<Component*>& dying) {
    object.alive_ = false;
    object.anchor_->object = nullptr;
    for (const auto& c : object.components_)
        retire(*c, dying);
    for (const auto& child : object.children_)
        mark_dead(*child, dying);
}

void Engine::run_destroy_hooks(const std::vector<Component*>& dying) {
    for (Component* c : dying)
        detail::guarded(about("destroy hook", *c), [&] { c->on_destroy(); });
}

void Engine::destroy_immediate(GameObject& object) {
    if (!object.alive_) return;
    std::unique_ptr<GameObject> owned = unlink(object);
    std::vector<Component*> dying;
    mark_dead(object, dying);
    GameObject& dead = *owned;
    // Parked before the hooks run, so the memory outlives them and any caller that is itself a
    // method of the dying object.
    dead_objects_.push_back(std::move(owned));
    run_destroy_hooks(dying);
    // Cleared last: hooks could still see the parent, but from here on it may be freed before this
    // object.
    dead.parent_ = nullptr;
}

void Engine::destroy_immediate(Component& component) {
    if (!component.alive_) return;
    auto& list = component.object_->components_;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const auto& p) { return p.get() == &component; });
    if (it != list.end()) {
        // Moved rather than freed, because the call may come from one of the component's own
        // methods.
        dead_components_.push_back(std::move(*it));
        list.erase(it);
    }
    std::vector<Component*> dying;
    retire(component, dying);
    run_destroy_hooks(dying);
}

void Engine::destroy(GameObject& object) {
    if (!object.alive_ || object.destroy_queued_) return;
    object.destroy_queued_ = true;
    // The queue holds a Ref, so an object destroyed by other means before the frame ends reads as
    // null and is skipped.
    destroy_queue_.emplace_back(&object);
}

void Engine::destroy(Component& component) {
    // Needs no queued flag: after two requests, the first destruction clears the anchor and the
    // second Ref reads null.
    if (component.alive_) component_destroy_queue_.emplace_back(&component);
}

void Engine::keep_across_loads(GameObject& object) {
    if (object.parent_ != nullptr)
        base::log_warning(
            fmt::format("object '{}' is not at the top level; it is kept only while it "
                        "has no parent",
                        object.name_));
    // Stored even for a child, but apply_pending_load checks it on top-level objects only.
    object.kept_ = true;
}

namespace {
// Active objects, top-level ones in order and each subtree depth-first pre-order, until `stop`
// says so; returns the object it stopped at.
template <class F>
GameObject* walk_active(const std::vector<GameObject*>& roots, F&& stop) {
    // The stack is filled in reverse so the first root is popped first. With roots A (children A1,
    // A2) and B it holds B, A; popping A pushes A2, then A1, which gives the visits A, A1, A2, B.
    std::vector<GameObject*> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        // Drops the whole subtree, as nothing below an inactive object is active in the hierarchy.
        if (!object->active_in_hierarchy()) continue;
        if (stop(*object)) return object;
        for (std::size_t i = object->child_count(); i > 0; --i)
            stack.push_back(&object->child(i - 1));
    }
    return nullptr;
}
}  // namespace

GameObject* Engine::find(std::string_view name) const {
    return walk_active(roots(), [&](const GameObject& o) { return o.name() == name; });
}

std::vector<GameObject*> Engine::find_with_tag(std::string_view tag) const {
    std::vector<GameObject*> found;
    walk_active(roots(), [&](GameObject& o) {
        if (o.tag() == tag) found.push_back(&o);
        return false;
    });
    return found;
}

std::vector<GameObject*> Engine::roots() const {
    return detail::raw_pointers(roots_);
}

// ---- scenes ----------------------------------------------------------------------------------

void Engine::register_scene(std::string name, SceneBuilder builder) {
    // Registering a name again replaces its builder.
    scenes_[std::move(name)] = std::move(builder);
}

bool Engine::has_scene(std::string_view name) const {
    return scenes_.find(name) != scenes_.end();
}

bool Engine::load_scene(std::string_view name) {
    if (!has_scene(name)) {
        base::log_error(fmt::format("scene \"{}\" is not registered; nothing is loaded", name));
        return false;
    }
    if (pending_scene_)
        base::log_debug(
            fmt::format("load of scene \"{}\" replaced by \"{}\"", *pending_scene_, name));
    pending_scene_ = std::string(name);
    // Requests from destroy hooks, builders or create hooks of a running load are left pending,
    // which keeps loads from nesting. They apply at the end of the next tick, or of the current
    // one if they came before its load step.
    if (!in_frame_ && !applying_load_) apply_pending_load();
    return true;
}

bool Engine::reload_scene() {
    return load_scene(active_scene_);
}

void Engine::apply_pending_load() {
    if (!pending_scene_) return;
    const std::string name = std::move(*pending_scene_);
    // Emptied before any hook runs, so a request made during this load is kept as a new one.
    pending_scene_.reset();
    applying_load_ = true;
    // Collected first because destroying a root erases it from roots_.
    std::vector<GameObject*> leaving;
    for (const auto& root : roots_)
        if (!root->kept_) leaving.push_back(root.get());
    for (GameObject* object : leaving)
        destroy_immediate(*object);
    // Set before building, so the builder and the create hooks read the new scene's name.
    active_scene_ = name;
    {
        // Closes before applying_load_ is reset, so create hooks also count as part of the load.
        // The lookup below finds an entry because load_scene accepts registered names only.
        BuildScope scope(*this);
        auto it = scenes_.find(name);
        detail::guarded([&] { return fmt::format("building scene \"{}\"", name); },
                        [&] { it->second(*this); });
    }
    applying_load_ = false;
    base::log_info(fmt::format("scene \"{}\" loaded", name));
}

HookId Engine::add_asset_release_hook(std::function<void()> hook) {
    // Frame hooks draw from the same counter, so an id is unique across both kinds.
    const HookId id = next_hook_id_++;
    asset_release_hooks_.emplace_back(id, std::move(hook));
    return id;
}

void Engine::remove_asset_release_hook(HookId id) {
    std::erase_if(asset_release_hooks_, [id](const auto& hook) { return hook.first == id; });
}

void Engine::release_unreferenced_assets() {
    // Runs from a copy, since a hook may add or remove hooks. One removed during the pass can
    // still run in it.
    const auto hooks = asset_release_hooks_;
    for (const auto& [id, hook] : hooks)
        detail::guarded("releasing unreferenced assets", hook);
}

// ---- frames ----------------------------------------------------------------------------------

HookId Engine::add_frame_hook(FrameStage stage, std::function<void()> hook) {
    const HookId id = next_hook_id_++;
    frame_hooks_.push_back({id, stage, std::move(hook)});
    return id;
}

void Engine::remove_frame_hook(HookId id) {
    for (Hook& hook : frame_hooks_)
        if (hook.id == id) hook.removed = true;
    // Within a frame the hook is only marked, because run_stage may be walking the list by index;
    // free_deferred erases it afterwards.
    if (!in_frame_) std::erase_if(frame_hooks_, [](const Hook& h) { return h.removed; });
}

PrefStore& Engine::prefs() {
    // If the folder or the store cannot be opened, the exception leaves prefs_ null and the next
    // call tries again.
    if (!prefs_)
        prefs_ = std::make_unique<PrefStore>(std::filesystem::path(folders_.persistent_data()) /
                                             kPrefsFileName);
    return *prefs_;
}

// Starts the components that are due and keeps the rest. From a ready one, a disabled one and one
// on a hidden object, the first is started, the second stays queued and the third is dropped.
void Engine::run_start_hooks() {
    std::vector<Component*> waiting;
    // Start hooks may add components; those due now start in this same pass.
    for (std::size_t i = 0; i < unstarted_.size(); ++i) {
        Component* c = unstarted_[i];
        if (!c->alive_ || c->started_ || !c->object_->active_in_hierarchy_) {
            // Gone, or waiting for its object to become active (which queues it again).
            c->start_queued_ = false;
            continue;
        }
        if (!c->created_ || !c->enabled_) {
            // start_queued_ stays true here, so queue_start does not add the component a second
            // time.
            waiting.push_back(c);
            continue;
        }
        c->start_queued_ = false;
        c->started_ = true;
        detail::guarded(about("start hook", *c), [&] { c->on_start(); });
        // Noted after the hook, which may have disabled or destroyed the component. If it is
        // ready, its first per-frame hook follows in this same tick.
        note_readiness(*c);
    }
    unstarted_.swap(waiting);
}

void Engine::run_frame_hooks() {
    // Fixed at the start, so components added by a per-frame hook wait for the next frame.
    const std::size_t count = frame_list_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (frame_ready_[i] == 0) continue;
        Component* c = frame_list_[i];
        // The ready byte is a quick filter; the component's own state decides, since earlier hooks
        // in this pass may have changed it.
        if (c == nullptr || !c->started_ || !c->enabled_ || !c->object_->active_in_hierarchy_)
            continue;
        detail::guarded(about("per-frame hook", *c), [&] { c->on_frame(); });
    }
}

void Engine::run_stage(FrameStage stage) {
    // A hook added during its own stage first runs next frame, while a polling hook added during
    // tweens still runs in this one.
    const std::size_t count = frame_hooks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (frame_hooks_[i].removed || frame_hooks_[i].stage != stage) continue;
        // Copied because the hook may add others, and a growing vector would move the function
        // being run.
        const auto hook = frame_hooks_[i].run;
        detail::guarded("frame hook", hook);
    }
}

void Engine::apply_queued_destroys() {
    std::vector<ObjectRef> objects;
    // An object that a destroy hook queues from here on waits for the next frame. A component
    // queued while the objects are being destroyed is still handled below, as its queue is swapped
    // later.
    objects.swap(destroy_queue_);
    for (const ObjectRef& ref : objects)
        if (GameObject* object = ref.get()) destroy_immediate(*object);
    std::vector<Ref<Component>> components;
    components.swap(component_destroy_queue_);
    for (const auto& ref : components)
        if (Component* component = ref.get()) destroy_immediate(*component);
}

// The order matters: unstarted_ is filtered by reading each component's alive flag, so that must
// happen before the dead lists release the memory.
void Engine::free_deferred() {
    routines_.collect();
    // A component destroyed before it ever started (its object hidden, say) still waits here.
    std::erase_if(unstarted_, [](const Component* c) { return !c->alive_; });
    dead_components_.clear();
    dead_objects_.clear();
    if (frame_list_holes_ > 0) {
        // Closes the holes in place and keeps the order. From a, null, c the list becomes a, c;
        // the ready byte of c moves along and its slot changes from 2 to 1, without which
        // note_readiness would ignore it.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < frame_list_.size(); ++i) {
            if (frame_list_[i] == nullptr) continue;
            frame_list_[kept] = frame_list_[i];
            frame_ready_[kept] = frame_ready_[i];
            frame_list_[kept]->slot_ = kept;
            ++kept;
        }
        frame_list_.resize(kept);
        frame_ready_.resize(kept);
        frame_list_holes_ = 0;
    }
    std::erase_if(frame_hooks_, [](const Hook& h) { return h.removed; });
}

void Engine::tick(double real_dt) {
    // From here until it is cleared, scene loads are only recorded and removed frame hooks only
    // marked.
    in_frame_ = true;
    time_.advance(real_dt);
    const std::vector<bool> focus_changes = input_.begin_frame();
    for (bool focused : focus_changes)
        for (std::size_t i = 0; i < frame_list_.size(); ++i) {
            Component* c = frame_list_[i];
            // Focus changes also reach disabled components and ones not yet started, provided
            // their create hook was called.
            if (c == nullptr || !c->created_) continue;
            detail::guarded(about("focus hook", *c), [&] { c->on_application_focus(focused); });
        }
    run_start_hooks();
    run_frame_hooks();
    routines_.resume_due();
    run_stage(FrameStage::tweens);
    run_stage(FrameStage::polling);
    apply_queued_destroys();
    in_frame_ = false;
    free_deferred();
    // Comes after free_deferred, so objects destroyed by this load keep their memory until the
    // next tick.
    apply_pending_load();
    if (renderer_ != nullptr) detail::guarded("render", [&] { renderer_->render(*this); });
}

}  // namespace engine
