#include "core/scene/motion_interpolator.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/scene/behaviour.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

// Moves its object by `perStep` at every physics step.
class Stepper : public Behaviour {
public:
    Vec2 perStep{1.0f, 0.0f};
    // Set by a test: a position put directly during the next step, snapped or not.
    std::optional<Vec2> jumpTo;
    bool snapJump = true;

    void fixedUpdate() override {
        if (jumpTo) {
            transform().setPosition(*jumpTo);
            if (snapJump) engine().motion().snap(gameObject());
            jumpTo.reset();
            return;
        }
        transform().translate(perStep);
    }
};

// Makes an object during a physics step, placed away from the origin.
class Maker : public Behaviour {
public:
    GameObject* made = nullptr;
    void fixedUpdate() override {
        if (made) return;
        made = &engine().createObject("Made");
        made->transform().setPosition({40.0f, 0.0f});
    }
};

class MotionInterpolatorTest : public ::testing::Test {
protected:
    test::SceneFixture f;
    GameObject& body = f.object("Body");
    Stepper& stepper = body.addComponent<Stepper>();

    Vec2 drawn(const GameObject& o) { return f.engine().drawnPosition(o); }
};

TEST_F(MotionInterpolatorTest, DrawnOneStepBehindByTheElapsedPartOfTheNextStep) {
    // Frames of a quarter step: the body moves 1 unit every fourth frame.
    f.setFrameTime(0.005f);
    struct Case {
        int frame;
        float x;  // where the body is drawn after that frame
        float fraction;
    } cases[] = {
        {1, 0.0f, 0.25f},   // no step yet: nothing moved, drawn where it stands
        {4, 0.0f, 0.0f},    // first step done (x = 1): drawn at its start
        {5, 0.25f, 0.25f},  // a quarter of the next step has passed
        {6, 0.5f, 0.5f},   {7, 0.75f, 0.75f},
        {8, 1.0f, 0.0f},  // second step (x = 2): drawn at its start, where the first ended
        {9, 1.25f, 0.25f},
    };
    int frame = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        f.step(c.frame - frame);
        frame = c.frame;
        EXPECT_NEAR(f.engine().clock().stepFraction(), c.fraction, 1e-4f);
        EXPECT_NEAR(drawn(body).x, c.x, 1e-4f);
        EXPECT_EQ(drawn(body).y, 0.0f);
    }
    EXPECT_EQ(body.transform().position().x, 2.0f) << "the simulation itself is not moved";
}

TEST_F(MotionInterpolatorTest, ChildrenAreDrawnWithTheirMovingAncestorAndTheirOwnStepWins) {
    GameObject& sprite = f.object("Sprite", &body);
    sprite.transform().setLocalPosition({0.0f, 2.0f});
    GameObject& rider = f.object("Rider", &body);
    rider.addComponent<Stepper>().perStep = {0.0f, 3.0f};
    f.setFrameTime(0.01f);
    f.step(3);  // steps at 0.02 s; after 0.03 s half of the next one has passed
    ASSERT_NEAR(f.engine().clock().stepFraction(), 0.5f, 1e-4f);
    EXPECT_NEAR(drawn(sprite).x, 0.5f, 1e-4f);
    EXPECT_NEAR(drawn(sprite).y, 2.0f, 1e-4f);
    // The rider moved up 3 on a body that moved 1 right: both halves are drawn.
    EXPECT_NEAR(drawn(rider).x, 0.5f, 1e-4f);
    EXPECT_NEAR(drawn(rider).y, 1.5f, 1e-4f);
}

TEST_F(MotionInterpolatorTest, TeleportsAreNeverSmeared) {
    f.setFrameTime(0.01f);
    f.step(3);  // one step done (x = 1), half of the next elapsed: drawn at 0.5
    ASSERT_NEAR(drawn(body).x, 0.5f, 1e-4f);

    // Moved outside a step (a door in the frame tick, a respawn in a routine): shown at once,
    // the step's own motion still drawn smoothly on top of it.
    body.transform().setPosition({100.0f, 0.0f});
    EXPECT_NEAR(drawn(body).x, 99.5f, 1e-4f);
    // The next step starts where the teleport left it.
    f.step(1);
    EXPECT_NEAR(drawn(body).x, 100.0f, 1e-4f);
    f.step(1);
    EXPECT_NEAR(drawn(body).x, 100.5f, 1e-4f);

    // Set directly during a step and snapped: drawn there, not swept across the level.
    stepper.jumpTo = Vec2{-50.0f, 7.0f};
    f.step(1);  // the step runs in this frame: fraction 0
    EXPECT_EQ(drawn(body), (Vec2{-50.0f, 7.0f}));
    f.step(1);
    EXPECT_EQ(drawn(body), (Vec2{-50.0f, 7.0f})) << "no step ran: at rest";

    // The same jump without a snap is swept like any step (what snap() is for).
    stepper.jumpTo = Vec2{50.0f, 7.0f};
    stepper.snapJump = false;
    f.step(2);
    EXPECT_NEAR(drawn(body).x, 0.0f, 1e-3f);
}

TEST_F(MotionInterpolatorTest, WhatIsMadeDuringAStepAppearsWhereItWasPlaced) {
    Maker& maker = f.object("Maker").addComponent<Maker>();
    f.setFrameTime(0.01f);
    f.step(3);
    ASSERT_NE(maker.made, nullptr);
    EXPECT_EQ(drawn(*maker.made), (Vec2{40.0f, 0.0f}));
}

TEST_F(MotionInterpolatorTest, AtRestOrPausedNothingMovesOnScreen) {
    f.setFrameTime(0.01f);
    f.step(3);
    const Vec2 paused = drawn(body);
    ASSERT_TRUE(f.engine().clock().setTimeScale(0.0f));
    f.step(10);
    EXPECT_EQ(drawn(body), paused) << "time scale 0: no step, the fraction stands still";
    ASSERT_TRUE(f.engine().clock().setTimeScale(1.0f));
    stepper.perStep = {};
    f.step(4);
    EXPECT_EQ(drawn(body), body.transform().position());
    EXPECT_EQ(f.engine().motion().moverCount(), 0u) << "only what moved in the latest step is kept";
}

TEST_F(MotionInterpolatorTest, ADestroyedMoverIsForgotten) {
    f.object("Child", &body);
    f.setFrameTime(0.01f);
    f.step(3);
    f.engine().destroy(body);
    f.step(1);
    f.step(3);
    EXPECT_EQ(f.engine().motion().moverCount(), 0u);
}

}  // namespace
}  // namespace bm
