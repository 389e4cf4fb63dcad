/*
 * Builds, chains, applies and inverts transforms made of a 3x3 matrix and a translation. A product
 * applies its right operand first, so parent * child takes a point from the child's space to the
 * parent's. The inverse is worked out from cofactors and gives nothing when the determinant is too
 * close to zero.
 */
#include "platform/engine/Affine.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Below this determinant the inverse would blow up rather than mean anything.
constexpr float kSingularDeterminant = 1e-12f;

std::array<float, 9> multiply(const std::array<float, 9>& a, const std::array<float, 9>& b) {
    std::array<float, 9> r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i * 3 + j] = a[i * 3 + 0] * b[0 * 3 + j] + a[i * 3 + 1] * b[1 * 3 + j] +
                           a[i * 3 + 2] * b[2 * 3 + j];
    return r;
}

float radians(float degrees) {
    return degrees * static_cast<float>(std::numbers::pi / 180.0);
}

}  // namespace

Affine Affine::identity() {
    Affine a;
    a.m_ = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    return a;
}

Affine Affine::from_trs(Vec3 position, Vec3 euler_degrees, Vec3 scale) {
    if (euler_degrees == Vec3::zero()) {
        // Most objects are not turned: no trigonometry for them.
        Affine a;
        a.m_ = {scale.x, 0, 0, 0, scale.y, 0, 0, 0, scale.z};
        a.t_ = {position.x, position.y, position.z};
        return a;
    }
    const float cx = std::cos(radians(euler_degrees.x)), sx = std::sin(radians(euler_degrees.x));
    const float cy = std::cos(radians(euler_degrees.y)), sy = std::sin(radians(euler_degrees.y));
    const float cz = std::cos(radians(euler_degrees.z)), sz = std::sin(radians(euler_degrees.z));
    const std::array<float, 9> rx = {1, 0, 0, 0, cx, -sx, 0, sx, cx};
    const std::array<float, 9> ry = {cy, 0, sy, 0, 1, 0, -sy, 0, cy};
    const std::array<float, 9> rz = {cz, -sz, 0, sz, cz, 0, 0, 0, 1};
    // Points stand to the right of the matrix, so the rightmost factor, rz, acts on them first.
    std::array<float, 9> r = multiply(ry, multiply(rx, rz));
    for (int i = 0; i < 3; ++i) {
        // Scaling the columns equals multiplying by a diagonal matrix on the right, so an object
        // is scaled along its own axes before it is turned.
        r[i * 3 + 0] *= scale.x;
        r[i * 3 + 1] *= scale.y;
        r[i * 3 + 2] *= scale.z;
    }
    Affine a;
    a.m_ = r;
    a.t_ = {position.x, position.y, position.z};
    return a;
}

Affine Affine::operator*(const Affine& other) const {
    Affine r;
    r.m_ = multiply(m_, other.m_);
    // The other translation passes through this whole transform: A(Bp + b) + a = ABp + (Ab + a).
    const Vec3 t = apply(other.translation());
    r.t_ = {t.x, t.y, t.z};
    return r;
}

Vec3 Affine::apply(Vec3 p) const {
    return {m_[0] * p.x + m_[1] * p.y + m_[2] * p.z + t_[0],
            m_[3] * p.x + m_[4] * p.y + m_[5] * p.z + t_[1],
            m_[6] * p.x + m_[7] * p.y + m_[8] * p.z + t_[2]};
}

// Rotation leaves a column's length alone, but the sign of a scale is lost: -2 reads as 2.
Vec3 Affine::column_lengths() const {
    auto column = [&](int j) { return Vec3{m_[0 * 3 + j], m_[1 * 3 + j], m_[2 * 3 + j]}.length(); };
    return {column(0), column(1), column(2)};
}

std::optional<Affine> Affine::inverse() const {
    const auto& m = m_;
    // Cofactors of the first row, used for the determinant and again as the first column of the
    // inverse.
    const float c00 = m[4] * m[8] - m[5] * m[7];
    const float c01 = m[5] * m[6] - m[3] * m[8];
    const float c02 = m[3] * m[7] - m[4] * m[6];
    const float det = m[0] * c00 + m[1] * c01 + m[2] * c02;
    // fabs lets mirrored transforms, whose determinant is negative, through. A uniform scale of
    // 0.00001 gives about 1e-15 and counts as flat.
    if (std::fabs(det) < kSingularDeterminant) return std::nullopt;
    const float inv = 1.0f / det;
    Affine r;
    r.m_ = {c00 * inv, (m[2] * m[7] - m[1] * m[8]) * inv, (m[1] * m[5] - m[2] * m[4]) * inv,
            c01 * inv, (m[0] * m[8] - m[2] * m[6]) * inv, (m[2] * m[3] - m[0] * m[5]) * inv,
            c02 * inv, (m[1] * m[6] - m[0] * m[7]) * inv, (m[0] * m[4] - m[1] * m[3]) * inv};
    // r.t_ is still zero here, so apply uses the matrix alone. A scale of 2 with translation 6
    // inverts to scale 0.5 with translation -3.
    Affine linear = r;
    const Vec3 t = linear.apply(translation());
    r.t_ = {-t.x, -t.y, -t.z};
    return r;
}

}  // namespace engine
