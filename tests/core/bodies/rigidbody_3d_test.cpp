/*
 * Checks how a body turns force, gravity and drag into velocity, and velocity into movement, by
 * stepping a scene and comparing with the closed-form result. Movement in x shows in the
 * transform, while z is kept in the body's own depth.
 */
#include "core/bodies/rigidbody_3d.h"

#include <gtest/gtest.h>

#include "core/bodies/physics_2d.h"
#include "core/engine/engine.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

TEST(Rigidbody3DTest, AForceActsThroughOneStepAndTheBodyCoastsOn) {
    test::SceneFixture f;
    GameObject& meteor = f.object("Meteor");
    auto& body = meteor.addComponent<Rigidbody3D>();
    body.useGravity = false;
    body.mass = 2.0f;
    body.addForce({100, 0, -50});
    f.step(2);  // two frames of 1/60 s: one physics step of 0.02 s
    EXPECT_FLOAT_EQ(body.velocity.x, 100.0f / 2.0f * 0.02f);
    EXPECT_FLOAT_EQ(body.velocity.z, -50.0f / 2.0f * 0.02f);
    EXPECT_EQ(body.pendingForce(), (Vec3{0, 0, 0})) << "used up by that step";
    Vec2 from = meteor.transform().position();
    float depth = body.depth;
    f.stepSeconds(1.0f);
    // The tolerance leaves room for one 0.02 s step more or less in the second.
    EXPECT_NEAR(meteor.transform().position().x - from.x, 1.0f, 0.03f) << "coasts at 1 unit/s";
    EXPECT_NEAR(body.depth - depth, -0.5f, 0.02f);
    EXPECT_FLOAT_EQ(body.velocity.x, 1.0f);
}

TEST(Rigidbody3DTest, GravityPullsOnlyWhenAskedAndDragSlows) {
    test::SceneFixture f;
    // Left at its defaults, which include gravity; the other body turns it off so that drag acts
    // alone.
    auto& falling = f.object("Falling").addComponent<Rigidbody3D>();
    auto& floating = f.object("Floating").addComponent<Rigidbody3D>();
    floating.useGravity = false;
    floating.drag = 1.0f;
    floating.velocity = {2, 0, 0};
    f.stepSeconds(1.0f);
    float g = f.engine().system<Physics2D>()->gravity().y;
    EXPECT_NEAR(falling.velocity.y, g * 1.0f, std::fabs(g) * 0.05f);
    EXPECT_EQ(floating.velocity.y, 0.0f);
    // Drag 1 for one second leaves e^-1 of the speed, 2 × 0.368 = 0.736.
    EXPECT_NEAR(floating.velocity.x, 2.0f * std::exp(-1.0f), 0.05f);
}

}  // namespace
}  // namespace bm
