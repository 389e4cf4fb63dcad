#pragma once
// A stateless raise of one object of the clip main scene (its left white background) when the
// scene's camera size (vesk_Statics::fixed_camera_size) is above 1: the object's local y grows by
// (size - 1) * 125. With the default size 1 nothing moves.
namespace engine {
class GameObject;
}

class Make_upperSpace_byFHD {
  public:
    static constexpr float kRaisePerSize = 125.0f;

    // Always false.
    bool fix_upper_space(engine::GameObject& object) const;
};
