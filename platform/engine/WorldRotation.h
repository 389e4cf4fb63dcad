#pragma once
// An object's rotation in world space as Euler degrees (Z, then X, then Y, as local angles are
// applied), from its own and its parents' local angles; scales play no part. Setting it picks
// the local angles that give that world rotation under the current parents. Angles come back in
// the ranges of the decomposition (x in -90..90, y and z in -180..180); straight up or down (x
// at +-90) z is 0 and y carries the turn.
#include "platform/engine/Vector.h"

namespace engine {

class GameObject;

Vec3 world_euler_angles(const GameObject& object);
void set_world_euler_angles(GameObject& object, Vec3 degrees);

}  // namespace engine
