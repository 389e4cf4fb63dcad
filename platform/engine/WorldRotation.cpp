#include "platform/engine/WorldRotation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Affine.h"
#include "platform/engine/GameObject.h"

namespace engine {
namespace {

// Below this cosine of x the y and z turns are one and the same.
constexpr double kGimbalCosine = 1e-6;

Affine rotation(Vec3 degrees) {
    return Affine::from_trs(Vec3::zero(), degrees, Vec3::one());
}

Affine world_rotation(const GameObject* object) {
    Affine r = Affine::identity();
    for (const GameObject* o = object; o != nullptr; o = o->parent())
        r = rotation(o->local_euler_angles()) * r;
    return r;
}

float degrees(double radians) {
    return static_cast<float>(radians * 180.0 / std::numbers::pi);
}

// The angles of R = Ry * Rx * Rz, read from the matrix's columns.
Vec3 euler_of(const Affine& r) {
    const Vec3 c0 = r.apply({1, 0, 0});
    const Vec3 c1 = r.apply({0, 1, 0});
    const Vec3 c2 = r.apply({0, 0, 1});
    const double x = std::asin(std::clamp(-static_cast<double>(c2.y), -1.0, 1.0));
    if (std::cos(x) > kGimbalCosine)
        return {degrees(x), degrees(std::atan2(c2.x, c2.z)), degrees(std::atan2(c0.y, c1.y))};
    return {degrees(x), degrees(std::atan2(-c0.z, c0.x)), 0.0f};
}

}  // namespace

Vec3 world_euler_angles(const GameObject& object) {
    return euler_of(world_rotation(&object));
}

void set_world_euler_angles(GameObject& object, Vec3 degrees) {
    // A pure rotation always inverts.
    const Affine parent_inverse = *world_rotation(object.parent()).inverse();
    object.set_local_euler_angles(euler_of(parent_inverse * rotation(degrees)));
}

}  // namespace engine
