#pragma once
// The base of every behaviour attached to an object.
//
// Hooks, all on the main thread:
//  - on_create: once, when the component is added to an active object, when its scene or
//    template has been built (after every object and field of it is set: all create hooks of a
//    loaded scene run before any start hook), or when its object first becomes active;
//  - on_start: once, in the first frame in which it is enabled and its object active, just
//    before its first on_frame;
//  - on_frame: every frame while enabled, started and active in the hierarchy;
//  - on_destroy: once, when it or its object is destroyed (only if on_create ran); Refs to the
//    destroyed objects already read null;
//  - on_application_focus: when the app gains or loses focus.
// Messages: a component exposes operations (void member functions) and routines (member
// functions returning Routine) by name; GameObject::send_message calls them.
// Copying: a copy-constructible component is copied with its object (Engine::clone); the base
// copies only the enabled flag and the exposed names, never routines or lifecycle state.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {

class Engine;
class GameObject;
class Component;

// "TypeName on object 'name'", for log lines.
std::string describe_component(const Component& component);

class Component {
  public:
    virtual ~Component();
    Component& operator=(const Component&) = delete;

    GameObject& object() const { return *object_; }
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // False once destroyed (at once, or at the end of the frame of an ordinary destroy).
    bool alive() const { return alive_; }

    // Starts a routine owned by this component; it runs at once up to its first wait.
    RoutineId start_routine(Routine routine);
    void stop_routine(RoutineId id);
    void stop_all_routines();
    bool routine_running(RoutineId id) const;

    bool exposes(std::string_view name) const;
    // Calls the operation or starts the routine registered under `name`; false when none.
    bool receive_message(std::string_view name);

  protected:
    Component() = default;
    Component(const Component& other);

    virtual void on_create() {}
    virtual void on_start() {}
    virtual void on_frame() {}
    virtual void on_destroy() {}
    virtual void on_application_focus(bool /*focused*/) {}

    template <class T>
    void expose(std::string name, void (T::*operation)()) {
        exposed_.push_back({std::move(name),
                            [operation](Component& self) { (static_cast<T&>(self).*operation)(); },
                            {}});
    }
    template <class T>
    void expose_routine(std::string name, Routine (T::*routine)()) {
        exposed_.push_back({std::move(name), {}, [routine](Component& self) {
                                return (static_cast<T&>(self).*routine)();
                            }});
    }

  private:
    friend class Engine;
    friend class GameObject;
    friend class RoutineScheduler;
    friend const detail::AnchorPtr& detail::anchor_of(const Component&);
    friend std::string describe_component(const Component& component);

    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    struct Exposed {
        std::string name;
        std::function<void(Component&)> operation;
        std::function<Routine(Component&)> routine;
    };

    GameObject* object_ = nullptr;
    detail::AnchorPtr anchor_;
    Cloner cloner_ = nullptr;
    std::vector<Exposed> exposed_;
    std::vector<detail::RoutineTask*> tasks_;
    std::size_t slot_ = 0;  // index in the engine's frame list
    bool enabled_ = true;
    bool alive_ = true;
    bool created_ = false;
    bool create_queued_ = false;
    bool start_queued_ = false;  // in the engine's list of components waiting to start
    bool started_ = false;
};

}  // namespace engine
