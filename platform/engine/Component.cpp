/*
 * Links a component to its object, its engine and its routines. Routines start through the
 * engine's scheduler, which is handed this component's task list, and stopping one only marks its
 * task in that list as ended. A message looks up an exposed name and then calls the operation or
 * starts the routine found there.
 */
#include "platform/engine/Component.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"

namespace engine {

namespace detail {
const AnchorPtr& anchor_of(const Component& component) {
    return component.anchor_;
}
}  // namespace detail

// The copy starts with no object and no tasks. Exposed functions take the component as an
// argument, so the copied entries act on the copy.
Component::Component(const Component& other) : exposed_(other.exposed_), enabled_(other.enabled_) {}

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before the component is attached there is no engine to tell, so only the flag changes.
    if (object_ != nullptr) object_->engine().note_readiness(*this);
}

Component::~Component() = default;

Engine& Component::engine() const {
    return object_->engine();
}

RoutineId Component::start_routine(Routine routine) {
    if (!alive_ || object_ == nullptr) {
        base::log_warning(
            fmt::format("a routine of a destroyed {} was not started",
                        object_ != nullptr ? describe_component(*this) : "component"));
        return 0;
    }
    return engine().routines_.start(*this, std::move(routine), tasks_);
}

void Component::stop_routine(RoutineId id) {
    // Marking leaves the list itself unchanged while it is being walked.
    for (detail::RoutineTask* task : tasks_)
        if (task->id == id) task->ended = true;
}

void Component::stop_all_routines() {
    for (detail::RoutineTask* task : tasks_)
        task->ended = true;
}

bool Component::routine_running(RoutineId id) const {
    return std::any_of(tasks_.begin(), tasks_.end(), [id](const detail::RoutineTask* task) {
        return task->id == id && task->live();
    });
}

bool Component::exposes(std::string_view name) const {
    return std::any_of(exposed_.begin(), exposed_.end(),
                       [name](const Exposed& e) { return e.name == name; });
}

bool Component::receive_message(std::string_view name) {
    auto it = std::find_if(exposed_.begin(), exposed_.end(),
                           [name](const Exposed& e) { return e.name == name; });
    // The search stops at the first entry, so of two exposed under one name the earlier answers.
    if (it == exposed_.end()) return false;
    if (it->operation) {
        const auto operation = it->operation;  // the call may change what is exposed
        operation(*this);
    } else {
        const auto routine = it->routine;
        start_routine(routine(*this));
    }
    // True says the name was found, even when start_routine refused to start it.
    return true;
}

std::string describe_component(const Component& component) {
    // Component has virtual functions, so typeid gives the derived type of the object, not
    // Component.
    const char* mangled = typeid(component).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string type = status == 0 && demangled != nullptr ? demangled : mangled;
    // The demangled name is allocated with malloc and belongs to the caller; free accepts null
    // after a failure.
    std::free(demangled);
    if (component.object_ == nullptr) return type;
    return fmt::format("{} on object '{}'", type, component.object_->name());
}

}  // namespace engine
