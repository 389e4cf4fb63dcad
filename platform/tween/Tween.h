#pragma once
// The value-tweening library: move, rotate and scale an object over time with an easing curve.
// Each call starts one tween from the object's current value and returns at once; it cancels
// nothing, so tweens of other axes (or of the same axis) already running go on. The engine's
// frame drives them (TweenRunner.h).
#include <cstddef>
#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/tween/Ease.h"

namespace tween {

enum class Axis { x, y, z };

// The options table of a tween; an absent ease means kDefaultEase.
struct Options {
    std::optional<Ease> ease;
};

// One coordinate of the local position, or of the world position.
void move_local(engine::GameObject& object, Axis axis, float target, double seconds,
                Options options = {});
void move(engine::GameObject& object, Axis axis, float target, double seconds,
          Options options = {});
// The local rotation angle about one axis to `degrees`, the long way when it is far: from 0 to
// -720 turns twice.
void rotate(engine::GameObject& object, Axis axis, float degrees, double seconds,
            Options options = {});
void scale(engine::GameObject& object, engine::Vec3 target, double seconds, Options options = {});

// Stops every tween of the object where it is.
void stop_all(engine::GameObject& object);
// Stops the object's rotation tweens where they are; its moves and scales go on.
void stop_rotations(engine::GameObject& object);
std::size_t running_rotations(const engine::GameObject& object);
// Puts the object's running scale tweens at their targets and ends them.
void finish_scale(engine::GameObject& object);
std::size_t running_count(const engine::GameObject& object);

}  // namespace tween
