#pragma once
// A 3D affine transform (3x3 linear part + translation), enough to carry local position, Euler
// rotation and scale through a chain of parents. Euler angles are degrees applied Z first, then
// X, then Y (the usual convention of component engines), so a rotation about z alone turns in
// the screen plane.
#include <array>
#include <optional>

#include "platform/engine/Vector.h"

namespace engine {

class Affine {
  public:
    static Affine identity();
    // translation * rotation(euler degrees) * scale
    static Affine from_trs(Vec3 position, Vec3 euler_degrees, Vec3 scale);

    Affine operator*(const Affine& other) const;
    Vec3 apply(Vec3 point) const;
    Vec3 translation() const { return {t_[0], t_[1], t_[2]}; }
    // Length of each basis column: the scale an object shows in world space.
    Vec3 column_lengths() const;
    // nullopt when the transform flattens space (a zero scale somewhere on the chain).
    std::optional<Affine> inverse() const;

  private:
    std::array<float, 9> m_{};  // row-major 3x3
    std::array<float, 3> t_{};
};

}  // namespace engine
