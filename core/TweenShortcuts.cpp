/*
 * Forwards each call to one function of the tween library with the axis filled in and the easing
 * wrapped in an options value. Since a new call does not stop an earlier tween, calls on different
 * axes can be combined, while two overlapping calls on the same axis both drive the same value.
 */
#include "core/TweenShortcuts.h"

#include "platform/tween/Tween.h"

namespace {

tween::Options with(tween::Ease ease) {
    return tween::Options{ease};
}

}  // namespace

// The target is an end value, not a distance: an object at local x 100 with target 250 travels
// 150.
void TweenShortcuts::Move_local_x(engine::GameObject& object, float target, float seconds,
                                  EaseKind ease) {
    tween::move_local(object, tween::Axis::x, target, seconds, with(ease));
}

void TweenShortcuts::Move_local_y(engine::GameObject& object, float target, float seconds,
                                  EaseKind ease) {
    tween::move_local(object, tween::Axis::y, target, seconds, with(ease));
}

void TweenShortcuts::Move_local_z(engine::GameObject& object, float target, float seconds,
                                  EaseKind ease) {
    tween::move_local(object, tween::Axis::z, target, seconds, with(ease));
}

// Differs from Move_local_x as soon as the parent is off the origin: under an unrotated, unscaled
// parent at x 100, target 30 ends at world x 30 here and at world x 130 there.
void TweenShortcuts::Move_x(engine::GameObject& object, float target, float seconds,
                            EaseKind ease) {
    tween::move(object, tween::Axis::x, target, seconds, with(ease));
}

void TweenShortcuts::Move_y(engine::GameObject& object, float target, float seconds,
                            EaseKind ease) {
    tween::move(object, tween::Axis::y, target, seconds, with(ease));
}

void TweenShortcuts::Move_z(engine::GameObject& object, float target, float seconds,
                            EaseKind ease) {
    tween::move(object, tween::Axis::z, target, seconds, with(ease));
}

void TweenShortcuts::Rotate_x(engine::GameObject& object, float degrees, float seconds,
                              EaseKind ease) {
    tween::rotate(object, tween::Axis::x, degrees, seconds, with(ease));
}

void TweenShortcuts::Rotate_y(engine::GameObject& object, float degrees, float seconds,
                              EaseKind ease) {
    tween::rotate(object, tween::Axis::y, degrees, seconds, with(ease));
}

void TweenShortcuts::Rotate_z(engine::GameObject& object, float degrees, float seconds,
                              EaseKind ease) {
    tween::rotate(object, tween::Axis::z, degrees, seconds, with(ease));
}

// One tween drives all three axes with a shared duration and easing. To leave an axis as it is,
// pass its current scale; 0 would flatten the object along it.
void TweenShortcuts::Scale(engine::GameObject& object, float x, float y, float z, float seconds,
                           EaseKind ease) {
    tween::scale(object, engine::Vec3{x, y, z}, seconds, with(ease));
}
