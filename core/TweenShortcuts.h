#pragma once
// Move, rotate and scale tweens with an easing kind, over the value-tweening library. Each
// starts one tween from the object's current value and returns at once; none cancels a tween
// already running on the object. No state.
#include "platform/engine/GameObject.h"
#include "platform/tween/Ease.h"

class TweenShortcuts {
  public:
    using EaseKind = tween::Ease;

    static void Move_local_x(engine::GameObject& object, float target, float seconds,
                             EaseKind ease);
    static void Move_local_y(engine::GameObject& object, float target, float seconds,
                             EaseKind ease);
    static void Move_local_z(engine::GameObject& object, float target, float seconds,
                             EaseKind ease);
    // World position.
    static void Move_x(engine::GameObject& object, float target, float seconds, EaseKind ease);
    static void Move_y(engine::GameObject& object, float target, float seconds, EaseKind ease);
    static void Move_z(engine::GameObject& object, float target, float seconds, EaseKind ease);
    // Local rotation angle in degrees.
    static void Rotate_x(engine::GameObject& object, float degrees, float seconds, EaseKind ease);
    static void Rotate_y(engine::GameObject& object, float degrees, float seconds, EaseKind ease);
    static void Rotate_z(engine::GameObject& object, float degrees, float seconds, EaseKind ease);
    // Local scale.
    static void Scale(engine::GameObject& object, float x, float y, float z, float seconds,
                      EaseKind ease);
};
