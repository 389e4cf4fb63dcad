/*
 * Keeps a list of tweens and advances them from a hook on the engine's tweens stage. start()
 * records the property's present value and the target; step() adds the frame's time to each live
 * tween whose object is active, turns it into an eased share and lets show() write the blend.
 * Stopping and finishing only set an ended mark, and the next step() erases the marked entries, so
 * the list may hold dead tweens between frames and the counts skip them.
 */
#include "platform/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"

namespace tween {
namespace {

using engine::Vec3;

Vec3 read(const engine::GameObject& object, Property property) {
    switch (property) {
        case Property::local_position:
            return object.local_position();
        case Property::world_position:
            return object.world_position();
        case Property::local_rotation:
            return object.local_euler_angles();
        case Property::local_scale:
            return object.local_scale();
    }
    return {};
}

void write(engine::GameObject& object, Property property, Vec3 value) {
    switch (property) {
        case Property::local_position:
            object.set_local_position(value);
            return;
        case Property::world_position:
            object.set_world_position(value);
            return;
        case Property::local_rotation:
            object.set_local_euler_angles(value);
            return;
        case Property::local_scale:
            object.set_local_scale(value);
            return;
    }
}

float& axis(Vec3& v, std::size_t i) {
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}

float axis(const Vec3& v, std::size_t i) {
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}

}  // namespace

TweenRunner::TweenRunner(engine::Engine& engine)
    : engine_(engine),
      hook_(engine.add_frame_hook(engine::FrameStage::tweens, [this] { step(); })) {}

// The hook's lambda holds this runner's address, so it must be gone before the runner is.
TweenRunner::~TweenRunner() {
    engine_.remove_frame_hook(hook_);
}

void TweenRunner::start(engine::GameObject& object, Property property, std::array<bool, 3> axes,
                        Vec3 target, double seconds, Ease ease) {
    // An infinite duration would hold the share at 0 for good; turned into 0 it counts as complete
    // at the next step.
    if (!std::isfinite(seconds)) {
        base::log_warning("a tween of '" + object.name() +
                          "' has no usable duration: it ends at once");
        seconds = 0.0;
    }
    // Only the axes being moved are checked, so the unused ones of the target may hold anything.
    for (std::size_t i = 0; i < 3; ++i)
        if (axes[i] && !std::isfinite(axis(target, i))) {
            base::log_warning("a tween of '" + object.name() + "' has no usable target: refused");
            return;
        }
    tweens_.push_back(
        {object.ref(), property, axes, read(object, property), target, seconds, 0.0, ease});
}

// Sets a mark instead of erasing, so the indexes step() walks by stay valid when this is called
// during a step.
void TweenRunner::stop_all(const engine::GameObject& object) {
    for (Running& t : tweens_)
        if (t.object.get() == &object) t.ended = true;
}

void TweenRunner::stop(const engine::GameObject& object, Property property) {
    for (Running& t : tweens_)
        if (t.object.get() == &object && t.property == property) t.ended = true;
}

std::size_t TweenRunner::running(const engine::GameObject& object, Property property) const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [&](const Running& t) {
            return !t.ended && t.object.get() == &object && t.property == property;
        }));
}

std::size_t TweenRunner::running(const engine::GameObject& object) const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(),
                      [&](const Running& t) { return !t.ended && t.object.get() == &object; }));
}

std::size_t TweenRunner::running() const {
    return static_cast<std::size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [](const Running& t) { return !t.ended && t.object; }));
}

void TweenRunner::finish(const engine::GameObject& object, Property property) {
    for (Running& t : tweens_) {
        if (t.ended || t.object.get() != &object || t.property != property) continue;
        show(t, *t.object, 1.0);
        t.ended = true;
    }
}

// Blends as from + (to - from) * eased: from 10 to 30 at 0.25 gives 15. The current value is read
// first so that the axes this tween does not own are written back as they are, which lets an x
// tween and a y tween share one object.
void TweenRunner::show(const Running& t, engine::GameObject& object, double eased) {
    Vec3 value = read(object, t.property);
    for (std::size_t i = 0; i < 3; ++i)
        if (t.axes[i]) {
            const double from = axis(t.from, i);
            axis(value, i) = static_cast<float>(from + (axis(t.to, i) - from) * eased);
        }
    write(object, t.property, value);
}

void TweenRunner::step() {
    const double dt = engine_.time().delta();
    // By index: a tween may be started while another is applied (a world move re-reads parents).
    for (std::size_t n = 0; n < tweens_.size(); ++n) {
        Running& t = tweens_[n];
        engine::GameObject* object = t.object.get();
        if (t.ended || object == nullptr) {
            t.ended = true;
            continue;
        }
        // Skipped before time is added, so a paused tween resumes from the share it had.
        if (!object->active_in_hierarchy()) continue;
        t.elapsed += dt;
        double share = t.seconds > 0.0 ? t.elapsed / t.seconds : 1.0;
        // Summed frame times can fall a hair short of the duration; within the tolerance the share
        // becomes exactly 1, so the last write uses the curve's end value.
        if (share + engine::kTimeEpsilon >= 1.0) share = 1.0;
        show(t, *object, evaluate(t.ease, share));
        if (share >= 1.0) t.ended = true;
    }
    std::erase_if(tweens_, [](const Running& t) { return t.ended; });
}

}  // namespace tween
