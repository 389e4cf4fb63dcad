/*
 * Checks that world angles are read through the parents and that setting them picks fitting local
 * angles. Results are mostly compared as rotations, because different angle triples can describe
 * the same one.
 */
#include "platform/engine/WorldRotation.h"

#include <gtest/gtest.h>

#include "platform/engine/Affine.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vec3;

using WorldRotation = enginetest::EngineTest;

// Two angle sets are the same rotation when they turn the basis alike.
void expect_same_rotation(Vec3 a, Vec3 b) {
    // With no shift and unit scale, only the rotation is left to act on the axes.
    const auto ra = engine::Affine::from_trs({}, a, Vec3::one());
    const auto rb = engine::Affine::from_trs({}, b, Vec3::one());
    for (Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}})
        EXPECT_LT((ra.apply(axis) - rb.apply(axis)).length(), 1e-4f)
            << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

TEST_F(WorldRotation, ReadsThroughParentsAndSetsLocalAnglesThatGiveIt) {
    GameObject& parent = engine_.create_object("parent");
    GameObject& child = engine_.create_object("child", &parent);
    parent.set_local_scale({2, -1, 3});  // scales play no part
    parent.set_local_euler_angles({0, 0, 30});
    engine::set_world_euler_angles(child, {0, 0, 90});
    // Both turn about z, so the child needs 90 - 30 = 60 degrees of its own.
    EXPECT_NEAR(child.local_euler_angles().z, 60.0f, 1e-3f);
    EXPECT_NEAR(engine::world_euler_angles(child).z, 90.0f, 1e-3f);

    const Vec3 cases[] = {{10, 20, 30}, {-45, 170, -100}, {89, 5, 7}, {90, 40, 0}, {-90, 0, 25}};
    parent.set_local_euler_angles({15, -60, 120});
    for (Vec3 wanted : cases) {
        engine::set_world_euler_angles(child, wanted);
        expect_same_rotation(engine::world_euler_angles(child), wanted);
    }
    // With no turn of its own, the child's world rotation has to equal its parent's.
    child.set_local_euler_angles({0, 0, 0});
    expect_same_rotation(engine::world_euler_angles(child), {15, -60, 120});
}

}  // namespace
