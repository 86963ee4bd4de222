/*
 * Runs particle effects inside a small scene and checks their counts, positions and playing state
 * after a known number of frames. Emit() and the burst of Play() add particles at once, while the
 * emission rate, ageing and movement advance with the stepped frames. Playback and particles have
 * separate lives: stopping ends emission but leaves live particles, and Emit() works without
 * playback. The last test drives the same component through loaded content, named operations and
 * fields.
 */
#include "core/particles/particle_system.h"

#include <gtest/gtest.h>

#include "core/particles/particle_simulation.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

// Frames of 1/8 s: rates in whole particles per frame keep the counts exact.
class ParticleSystemTest : public ::testing::Test {
protected:
    test::SceneFixture f;
    // 1/8 is exact in binary, so sums of frame times carry no rounding error. A rate of 8 gives
    // one particle per frame.
    void SetUp() override { f.setFrameTime(0.125f); }
    // The settings are tuned before the object is activated, because activation is when an effect
    // may start by itself. With playOnAwake off, nothing is emitted until the test asks for it.
    ParticleSystem& effect(const std::function<void(ParticleSystem&)>& tune = {}, const std::string& name = "Fx") {
        GameObject& o = f.engine().graph().create(name);
        auto& p = o.addComponent<ParticleSystem>();
        p.playOnAwake = false;
        if (tune) tune(p);
        f.engine().graph().activate(o);
        return p;
    }
};

TEST_F(ParticleSystemTest, EmitAddsParticlesAtOnceAndTheyDieAfterTheirLifetime) {
    ParticleSystem& p = effect([](ParticleSystem& p) { p.startLifetime = 0.5f; });
    p.Emit(5);
    EXPECT_EQ(p.totalEmitted, 5);
    EXPECT_EQ(p.aliveCount, 5);
    EXPECT_FALSE(p.isPlaying) << "emitting does not start playback";
    // Zero and negative counts are ignored and do not lower the total.
    p.Emit(-3);
    p.Emit(0);
    EXPECT_EQ(p.totalEmitted, 5);
    f.step(3);
    EXPECT_EQ(p.aliveCount, 5) << "0.375 s old";
    // The fourth frame brings the age to exactly 0.5 s, and a particle dies when its age reaches
    // its lifetime.
    f.step(1);
    EXPECT_EQ(p.aliveCount, 0) << "0.5 s old";
    EXPECT_EQ(p.totalEmitted, 5);
    EXPECT_TRUE(p.particles().empty());
}

TEST_F(ParticleSystemTest, PlayEmitsTheBurstThenTheRateUntilStopped) {
    ParticleSystem& p = effect([](ParticleSystem& p) {
        p.burstCount = 4;
        p.emissionRate = 8.0f;
        p.startLifetime = 10.0f;
    });
    p.Play();
    EXPECT_TRUE(p.isPlaying);
    EXPECT_EQ(p.totalEmitted, 4);
    // Eight frames at one particle each add 8 to the burst of 4. The lifetime of 10 s keeps deaths
    // out of the counts.
    f.step(8);
    EXPECT_EQ(p.totalEmitted, 12);
    p.Stop();
    EXPECT_FALSE(p.isPlaying);
    f.step(8);
    EXPECT_EQ(p.totalEmitted, 12);
    EXPECT_EQ(p.aliveCount, 12) << "stopping leaves live particles to finish";
    p.Play();
    EXPECT_EQ(p.totalEmitted, 16) << "each Play shows its burst";
    p.Clear();
    EXPECT_EQ(p.aliveCount, 0);
}

TEST_F(ParticleSystemTest, ANonLoopingEffectEmitsForItsDurationAndEndsWhenItsParticlesAreGone) {
    ParticleSystem& p = effect([](ParticleSystem& p) {
        p.looping = false;
        p.duration = 0.5f;
        p.emissionRate = 8.0f;
        p.startLifetime = 0.25f;
    });
    p.Play();
    // Four frames use up the duration of 0.5 s and emit 4 particles. These live for two frames, so
    // four more steps are enough for the last one to go and playback to end.
    f.step(4);
    EXPECT_EQ(p.totalEmitted, 4);
    EXPECT_TRUE(p.isPlaying) << "its last particles are still alive";
    f.step(4);
    EXPECT_EQ(p.totalEmitted, 4);
    EXPECT_FALSE(p.isPlaying);
}

TEST_F(ParticleSystemTest, ThePoolNeverGrowsPastMaxParticles) {
    ParticleSystem& p = effect([](ParticleSystem& p) {
        p.maxParticles = 20;
        p.burstCount = 50;
        p.emissionRate = 1e9f;
    });
    p.Play();
    // The burst asks for 50 but the pool takes 20, and the total counts just those that found
    // room. The huge rate then adds none, as the pool stays full.
    EXPECT_EQ(p.aliveCount, 20);
    f.step(2);
    EXPECT_EQ(p.aliveCount, 20);
    EXPECT_EQ(p.totalEmitted, 20);
}

TEST_F(ParticleSystemTest, ParticlesLeaveAlongTheObjectsDirectionAndFall) {
    // At speed 2, four frames of 1/8 s cover one unit, so the unturned case ends at (2, 2). A
    // quarter turn about z sends that unit upwards, and half a turn about y sends it to the left.
    struct Case {
        const char* what;
        float rotationY, rotationZ, gravity;
        Vec2 after;  // position after 0.5 s from an object at (1, 2)
    } cases[] = {
        {"straight right", 0, 0, 0, {2.0f, 2.0f}},
        {"turned a quarter", 0, 90, 0, {1.0f, 3.0f}},
        {"mirrored", 180, 0, 0, {0.0f, 2.0f}},
        // v = 2 right, falling: y = 2 − ½ g t² with the velocity updated before the move each step.
        {"falling", 0, 0, 4, {2.0f, 2.0f - 4.0f * (0.125f * 0.125f) * (1 + 2 + 3 + 4)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystem& p = effect(
            [&](ParticleSystem& p) {
                p.direction = {1, 0};
                p.spread = 0;
                p.startSpeed = 2;
                p.gravity = c.gravity;
                p.startLifetime = 5;
                p.gameObject().transform().setLocalPosition({1, 2});
                p.gameObject().transform().setLocalRotation(c.rotationY, c.rotationZ);
            },
            c.what);
        p.Emit(1);
        f.step(4);
        // Stops here if the particle is gone, since the lines below index the first element.
        ASSERT_EQ(p.particles().size(), 1u);
        EXPECT_NEAR(p.particles()[0].position.x, c.after.x, 1e-4f);
        // Falling ends at 2 - 4 × 0.015625 × 10 = 1.375. The continuous formula would give 1.5, so
        // the order of velocity and move matters to this check.
        EXPECT_NEAR(p.particles()[0].position.y, c.after.y, 1e-4f);
        f.engine().destroy(p.gameObject());
    }
}

TEST_F(ParticleSystemTest, PausedTimeOrAnInactiveObjectFreezesTheEffect) {
    ParticleSystem& p = effect([](ParticleSystem& p) {
        p.emissionRate = 8.0f;
        p.startLifetime = 0.25f;
    });
    p.Play();
    f.engine().clock().setTimeScale(0.0f);
    f.step(4);
    EXPECT_EQ(p.totalEmitted, 0);
    f.engine().clock().setTimeScale(1.0f);
    // Exactly two particles in two frames: the paused frames left no emission to catch up on.
    f.step(2);
    EXPECT_EQ(p.totalEmitted, 2);
    p.gameObject().setActive(false);
    // Four frames are twice the lifetime, so the two particles would be gone if they still aged.
    f.step(4);
    EXPECT_EQ(p.totalEmitted, 2);
    EXPECT_EQ(p.aliveCount, 2) << "not simulated while inactive";
    auto& sim = *f.engine().system<ParticleSimulation>();
    EXPECT_TRUE(sim.effects().empty()) << "nor drawn";
}

TEST_F(ParticleSystemTest, ContentAndOperationsDriveIt) {
    // The rate of 0 leaves the burst as the sole source of particles from playback, so the totals
    // below are easy to follow: 3, then 9 after Emit, then 12.
    auto roots = f.load(R"({"objects": [{"name": "Dust", "components": [{"type": "ParticleSystem",
        "fields": {"burstCount": 3, "emissionRate": 0, "startLifetime": 10}}]}]})");
    ParticleSystem& p = *roots[0]->getComponent<ParticleSystem>();
    EXPECT_TRUE(p.isPlaying) << "plays on awake by default";
    EXPECT_EQ(p.totalEmitted, 3);
    EXPECT_EQ(f.engine().types().invoke(*roots[0], "Emit", Arg{6}), 1);
    EXPECT_EQ(f.field(p, "totalEmitted"), 9);
    EXPECT_EQ(f.field(p, "aliveCount"), 9);
    f.engine().types().invoke(*roots[0], "Stop", Arg{});
    EXPECT_EQ(f.field(p, "isPlaying"), false);
    // Activation starts playback again even after an explicit Stop, and the burst of 3 comes with
    // it.
    roots[0]->setActive(false);
    roots[0]->setActive(true);
    EXPECT_EQ(p.totalEmitted, 12) << "becoming active again plays again";
}

}  // namespace
}  // namespace bm
