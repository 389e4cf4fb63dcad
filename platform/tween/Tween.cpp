/*
 * Free functions that forward to the engine's TweenRunner. The starting functions settle the
 * property, the axes and the easing, then call start; the rest select tweens by object, some also
 * by property, to stop, finish or count them. No tween state is held here.
 */
#include "platform/tween/Tween.h"

#include "platform/engine/Engine.h"
#include "platform/tween/TweenRunner.h"

namespace tween {
namespace {

// The runner is found through the object's engine, so starting and stopping on the same object
// reach the same runner.
TweenRunner& runner(const engine::GameObject& object) {
    return object.engine().local<TweenRunner>();
}

// The flags mark which component of `to` holds a target: Axis::y with target 5 passes to.y = 5 and
// {false, true, false}.
void one_axis(engine::GameObject& object, Property property, Axis axis, float target,
              double seconds, Options options) {
    engine::Vec3 to;
    std::array<bool, 3> axes{false, false, false};
    switch (axis) {
        case Axis::x:
            to.x = target, axes[0] = true;
            break;
        case Axis::y:
            to.y = target, axes[1] = true;
            break;
        case Axis::z:
            to.z = target, axes[2] = true;
            break;
    }
    runner(object).start(object, property, axes, to, seconds, options.ease.value_or(kDefaultEase));
}

}  // namespace

void move_local(engine::GameObject& object, Axis axis, float target, double seconds,
                Options options) {
    one_axis(object, Property::local_position, axis, target, seconds, options);
}

void move(engine::GameObject& object, Axis axis, float target, double seconds, Options options) {
    one_axis(object, Property::world_position, axis, target, seconds, options);
}

// Starts under local_rotation, the property by which stop_rotations and running_rotations select.
void rotate(engine::GameObject& object, Axis axis, float degrees, double seconds, Options options) {
    one_axis(object, Property::local_rotation, axis, degrees, seconds, options);
}

// Passes all three axes in one start call, so a single tween request covers the whole scale.
void scale(engine::GameObject& object, engine::Vec3 target, double seconds, Options options) {
    runner(object).start(object, Property::local_scale, {true, true, true}, target, seconds,
                         options.ease.value_or(kDefaultEase));
}

void stop_all(engine::GameObject& object) {
    runner(object).stop_all(object);
}

void stop_rotations(engine::GameObject& object) {
    runner(object).stop(object, Property::local_rotation);
}

std::size_t running_rotations(const engine::GameObject& object) {
    return runner(object).running(object, Property::local_rotation);
}

// Selects by local_scale, the property scale() starts with.
void finish_scale(engine::GameObject& object) {
    runner(object).finish(object, Property::local_scale);
}

std::size_t running_count(const engine::GameObject& object) {
    return runner(object).running(object);
}

}  // namespace tween
