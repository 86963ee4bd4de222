#include "core/scene/motion_interpolator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "core/engine/frame_loop.h"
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

// Runs `act` in every frame tick: motion made outside the physics steps, once per game frame.
class Ticker : public Behaviour {
public:
    std::function<void(Ticker&)> act;
    void update() override {
        if (act) act(*this);
    }
};

float degreesOf(Vec2 axis) { return std::atan2(axis.y, axis.x) * 180.0f / 3.14159265f; }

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

namespace bm {
namespace {

// Game frames run by a FrameLoop: advance(1/120 s) runs a frame and shows it half-way from the
// frame before; the next advance(1/120 s) runs none and shows it whole.
class FrameInterpolationTest : public ::testing::Test {
protected:
    test::SceneFixture f;
    FrameLoop loop{f.engine()};
    GameObject& body = f.object("Body");
    Ticker& ticker = body.addComponent<Ticker>();

    Affine2 shown(const GameObject& o) { return f.engine().shownMatrix(o); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_EQ(loop.advance(1.0 / 60.0), 1);
    }
    // Runs one frame and leaves the picture half-way into it.
    void halfIntoAFrame() {
        ASSERT_EQ(loop.advance(1.0 / 120.0), 1);
        ASSERT_FLOAT_EQ(f.engine().clock().frameFraction(), 0.5f);
    }
};

TEST_F(FrameInterpolationTest, MovesTurnsAndGrowthAreShownByThePartOfTheFrameReached) {
    ticker.act = [](Ticker& t) {
        Transform& tr = t.transform();
        tr.translate({2.0f, 0.0f});
        tr.rotate(0.0f, 60.0f);
        tr.setLocalScale(tr.localScale() + Vec2{1.0f, 0.0f});
    };
    frames(2);  // x 4, turned 120 degrees, 3 wide
    EXPECT_EQ(shown(body).translation, (Vec2{4.0f, 0.0f})) << "each frame shown whole at 60";
    halfIntoAFrame();  // x 6, 180 degrees, 4 wide: shown half-way from the frame before
    const Affine2 m = shown(body);
    EXPECT_NEAR(m.translation.x, 5.0f, 1e-4f);
    EXPECT_NEAR(degreesOf(m.xAxis), 150.0f, 1e-2f);
    EXPECT_NEAR(m.xAxis.magnitude(), 3.5f, 1e-4f);
    EXPECT_NEAR(m.yAxis.magnitude(), 1.0f, 1e-4f);
    EXPECT_NEAR(degreesOf(m.yAxis), 240.0f - 360.0f, 1e-2f) << "the y axis turns with the x axis";
    EXPECT_EQ(body.transform().position().x, 6.0f) << "the game itself is not moved";
    ASSERT_EQ(loop.advance(1.0 / 120.0), 0);
    EXPECT_NEAR(shown(body).translation.x, 6.0f, 1e-5f);

    // A mirroring flips at once while the move goes on smoothly.
    ticker.act = [](Ticker& t) {
        t.transform().translate({2.0f, 0.0f});
        t.transform().setLocalRotation(180.0f, 0.0f);
    };
    halfIntoAFrame();
    EXPECT_NEAR(shown(body).translation.x, 7.0f, 1e-4f);
    EXPECT_LT(shown(body).determinant(), 0.0f);
    EXPECT_NEAR(shown(body).xAxis.x, -4.0f, 1e-4f) << "mirrored whole, not squeezed";
}

TEST_F(FrameInterpolationTest, StepsAndFramesTogetherGlideEvenlyAtAnyRate) {
    // 1 unit every physics step (50 a second), seen at 144 drawn frames a second: the frames'
    // poses glide between steps, and the picture glides between frames.
    body.addComponent<Stepper>();
    for (double rate : {144.0, 120.0, 60.0, 75.0}) {
        SCOPED_TRACE(rate);
        float last = shown(body).translation.x;
        for (int k = 0; k < 150; ++k) {
            loop.advance(1.0 / rate);
            const float x = shown(body).translation.x;
            if (k > 8) {
                ASSERT_NEAR(x - last, 50.0f / rate, 1e-3f) << "drawn frame " << k;
            }
            last = x;
        }
    }
}

TEST_F(FrameInterpolationTest, FromTheFirstFrameOnWhatStandsIsShownWhereItStandsAndFollowsItsParent) {
    // Placed before any frame: the first frame, shown half-way in, has nothing to come from.
    GameObject& post = f.object("Post");
    post.transform().setPosition({5.0f, 2.0f});
    GameObject& lamp = f.object("Lamp", &body);
    lamp.transform().setLocalPosition({0.0f, 3.0f});
    lamp.transform().setLocalRotation(0.0f, 30.0f);
    halfIntoAFrame();
    EXPECT_EQ(shown(post).translation, (Vec2{5.0f, 2.0f}));
    EXPECT_EQ(shown(lamp).translation, (Vec2{0.0f, 3.0f}));
    ASSERT_EQ(loop.advance(1.0 / 120.0), 0);
    frames(5);
    EXPECT_EQ(shown(post).translation, (Vec2{5.0f, 2.0f}));
    // A child that never moves itself is shown with its parent's move, in a frame tick or a step.
    ticker.act = [](Ticker& t) { t.transform().translate({4.0f, 0.0f}); };
    halfIntoAFrame();
    EXPECT_NEAR(shown(lamp).translation.x, 2.0f, 1e-5f);
    EXPECT_NEAR(degreesOf(shown(lamp).xAxis), 30.0f, 1e-3f);
    ticker.act = {};
    ASSERT_EQ(loop.advance(1.0 / 120.0), 0);
    body.addComponent<Stepper>();
    for (int i = 0; i < 6; ++i) loop.advance(1.0 / 60.0);
    const Affine2 whole = shown(lamp);
    EXPECT_NEAR(whole.translation.x, f.engine().drawnPosition(lamp).x, 1e-5f) << "at 60, as the steps draw it";
    EXPECT_GT(whole.translation.x, 4.0f) << "moved on with its parent's steps";
}

TEST_F(FrameInterpolationTest, TeleportsAndNewcomersAreShownAtOnce) {
    GameObject& child = f.object("Child", &body);
    child.transform().setLocalPosition({0.0f, 1.0f});
    GameObject& hidden = f.object("Hidden");
    ticker.act = [](Ticker& t) { t.transform().translate({1.0f, 0.0f}); };
    frames(3);
    ASSERT_EQ(shown(body).translation.x, 3.0f);
    hidden.setActive(false);
    frames(1);

    struct Case {
        const char* what;
        std::function<void(Ticker&)> act;  // in the next frame's tick
        const GameObject* object;          // looked at after it; null: the made one
        Vec2 expected;
    };
    GameObject* made = nullptr;
    const Case cases[] = {
        {"a snapped jump (a door)",
         [](Ticker& t) {
             t.transform().setPosition({100.0f, 0.0f});
             t.engine().motion().snap(t.gameObject());
         },
         &body, {100.0f, 0.0f}},
        {"under a snapped parent", [](Ticker& t) {
             t.transform().setPosition({-20.0f, 5.0f});
             t.engine().motion().snap(t.gameObject());
         }, &child, {-20.0f, 6.0f}},
        {"made in the frame",
         [&made](Ticker& t) {
             made = &t.engine().createObject("Made");
             made->transform().setPosition({40.0f, 2.0f});
         },
         nullptr, {40.0f, 2.0f}},
        {"woken in the frame after a move while hidden",
         [&hidden](Ticker&) {
             hidden.transform().setPosition({-7.0f, 0.0f});
             hidden.setActive(true);
         },
         &hidden, {-7.0f, 0.0f}},
        {"a scene change in the frame",
         [](Ticker& t) {
             t.transform().setPosition({300.0f, 0.0f});
             t.engine().sceneChanged();  // as the scene manager does once a new scene is built
         },
         &body, {300.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ticker.act = c.act;
        halfIntoAFrame();
        ticker.act = {};
        const GameObject& o = c.object ? *c.object : *made;
        EXPECT_EQ(shown(o).translation, c.expected);
        EXPECT_EQ(shown(o).translation, o.transform().position());
        ASSERT_EQ(loop.advance(1.0 / 120.0), 0);
    }

    // Moved between two frames (a test, a load): shown there at once, and the next frame starts there.
    ticker.act = [](Ticker& t) { t.transform().translate({1.0f, 0.0f}); };
    halfIntoAFrame();
    body.transform().setPosition({0.0f, -3.0f});
    EXPECT_EQ(shown(body).translation, (Vec2{0.0f, -3.0f}));
    EXPECT_EQ(shown(child).translation, (Vec2{0.0f, -2.0f}));
    loop.advance(1.0 / 120.0);
    halfIntoAFrame();
    EXPECT_NEAR(shown(body).translation.x, 0.5f, 1e-5f) << "glides on from where it was put";
}

}  // namespace
}  // namespace bm
