// The boss fights from the real content, played headless with scripted input: the
// player walks into the arena, the fight switches on, the player shoots the boss
// through stage two to its death, and the arena opens again. The two bosses, and the
// stone guardian that keeps the way to the last one.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bosses/boss.h"
#include "bosses/boss_fixture.h"
#include "bosses/final_boss.h"
#include "core/audio/audio_system.h"
#include "core/bodies/line_laser.h"
#include "core/camera/camera.h"
#include "core/ui/slider.h"
#include "player/new_player.h"
#include "player/physics_object.h"

namespace bm {
namespace {

using test::SwitchProbe;

class BossFightTest : public ::testing::Test {
protected:
    ~BossFightTest() override { PhysicsObject::gravityModifier = 2.8f; }

    void load(const std::string& scene, int playerHealth = 0) {
        std::string error;
        ASSERT_TRUE(f.engine().scenes().loadNow(scene, error)) << error;
        // The fight's mechanics are under test here, not the scripted player's dodging.
        if (playerHealth > 0) player().maxHealth = playerHealth;
        for (const char* name : {"BossMelody", "BossBlock", "BossSlider", "Mudgolem", "Sorcerer", "Guardian", "LineLaser1",
                                 "LineLaser2", "LineLaser3", "LineLaser4", "FirstFloor", "AfterDeathSound",
                                 "Ambazhur", "BossActivate"})
            if (GameObject* o = any(name)) o->addComponent<SwitchProbe>().ledger = &ledger;
        f.step();
    }

    NewPlayer& player() { return *NewPlayer::Instance(f.engine()); }
    Vec2 playerAt() { return player().transform().position(); }
    GameObject* any(const std::string& name) {
        for (GameObject* o : f.engine().graph().objects())
            if (o && o->alive() && !o->destroyRequested() && o->name == name) return o;
        return nullptr;
    }
    bool on(const std::string& name) { return any(name) && any(name)->activeInHierarchy(); }
    Animator& bossAnimator(const std::string& name) { return *any(name)->getComponent<Animator>(); }
    int heard(const std::string& clip) { return f.engine().system<AudioSystem>()->playCount(clip); }

    template <class F>
    bool stepUntil(F&& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) f.step();
        return done();
    }
    // Holds the run axis until the player has passed `x` (either way).
    bool runTo(float x, int maxFrames = 600) {
        const bool right = x > playerAt().x;
        f.script(right ? "1 axis Horizontal 1" : "1 axis Horizontal -1");
        bool reached = stepUntil([&] { return right ? playerAt().x >= x : playerAt().x <= x; }, maxFrames);
        f.script("1 axis Horizontal 0");
        f.step(2);
        return reached;
    }
    // Points at `world` and clicks the primary button once (down this frame, up the next).
    void fireAt(Vec2 world, bool spell = false) {
        const Vec2 p = Camera::main(f.engine().graph())->worldToScreen(world);
        char line[160];
        std::snprintf(line, sizeof line, "1 pointer %.1f %.1f\n2 button 0 down\n3 button 0 up%s", p.x, p.y,
                      spell ? "\n2 tap Delete" : "");
        f.script(line);
        f.step(3);
    }
    // Keeps shooting at the boss's body until `done` or the time runs out.
    template <class F>
    bool shootUntil(const std::string& boss, float aimHeight, F&& done, int maxShots = 400) {
        for (int shot = 0; shot < maxShots && !done(); ++shot) {
            const Vec2 at = any(boss)->transform().position();
            fireAt({at.x, at.y + aimHeight}, shot % 4 == 0);
            f.step(3);
        }
        return done();
    }

    // Warnings and errors logged so far: content naming something missing leaves one.
    std::string logProblems() {
        std::string out;
        for (auto& e : f.log().entries())
            if (e.level != LogLevel::Info) out += e.text + "\n";
        return out;
    }

    static EngineOptions contentOptions() {
        EngineOptions options;
        options.contentRoot = BRINDLEMOOR_CONTENT_DIR;
        return options;
    }

    std::vector<std::string> ledger;
    test::SceneFixture f{contentOptions()};
};

TEST_F(BossFightTest, TheFirstFightStartsOnEntryWearsTheGolemDownThroughStageTwoAndOpensAtItsDeath) {
    load("BossFight1", 99);
    EXPECT_FALSE(on("Mudgolem"));
    EXPECT_FALSE(on("BossBlock"));
    EXPECT_FALSE(on("LineLaser1")) << "the lasers come on with the fight";

    ASSERT_TRUE(runTo(6.0f));
    EXPECT_EQ(ledger, (std::vector<std::string>{"+BossMelody", "+BossBlock", "+BossSlider", "+Mudgolem", "+LineLaser1",
                                                "+LineLaser2", "+LineLaser3", "+LineLaser4"}));
    EXPECT_GT(heard("boss1_music"), 0);
    Boss& boss = *any("Mudgolem")->getComponent<Boss>();
    const int start = boss.health;
    EXPECT_EQ(start, 30);

    // The gate behind shuts the way back.
    EXPECT_FALSE(runTo(-2.0f, 120));
    EXPECT_GT(playerAt().x, 2.0f) << "held at the gate";

    ASSERT_TRUE(shootUntil("Mudgolem", 2.0f, [&] { return boss.health <= 15; }));
    EXPECT_GT(heard("boss_hurt"), 0);
    EXPECT_TRUE(stepUntil([&] { return bossAnimator("Mudgolem").isInState("Enrage"); }, 120));
    EXPECT_GT(heard("boss_jump"), 0) << "the jump clips call the sound relay";
    const float bar = any("BossSlider")->getComponent<Slider>()->value();
    EXPECT_FLOAT_EQ(bar, static_cast<float>(boss.health));

    ledger.clear();
    ASSERT_TRUE(shootUntil("Mudgolem", 2.0f, [&] { return boss.health <= 0; }));
    f.step(2);
    EXPECT_TRUE(bossAnimator("Mudgolem").isInState("Death"));
    EXPECT_TRUE(boss.isDead) << "the death state's hook";
    EXPECT_EQ(ledger, (std::vector<std::string>{"-BossMelody", "-BossActivate", "-BossSlider", "-BossBlock"}));
    EXPECT_TRUE(on("LineLaser1") && on("LineLaser4")) << "the first boss leaves the lasers on";
    EXPECT_TRUE(on("Mudgolem")) << "and stays to play its death";
    f.stepSeconds(2.0f);
    EXPECT_GT(heard("boss_dead"), 0);

    EXPECT_TRUE(runTo(36.0f)) << "out through the open gate";
    EXPECT_EQ(logProblems(), "");
}

TEST_F(BossFightTest, TheFinalFightDropsTheFirstFloorInStageTwoAndClearsTheHallAtTheSorcerersDeath) {
    load("BossFight2", 99);
    ASSERT_TRUE(runTo(6.0f));
    EXPECT_EQ(ledger, (std::vector<std::string>{"+BossMelody", "+BossBlock", "+BossSlider", "+Sorcerer", "+Ambazhur",
                                                "+LineLaser1", "+LineLaser2", "+LineLaser3", "+LineLaser4"}))
        << "Ambazhur rides on the boss";
    FinalBoss& boss = *any("Sorcerer")->getComponent<FinalBoss>();
    EXPECT_EQ(boss.health, 50);
    EXPECT_GT(playerAt().y, 5.0f) << "on the first floor";

    ASSERT_TRUE(shootUntil("Sorcerer", 2.0f, [&] { return boss.health <= 25; }));
    f.step();
    EXPECT_FALSE(on("FirstFloor"));
    EXPECT_TRUE(stepUntil([&] { return player().grounded && playerAt().y < 1.0f; }, 180)) << "down to the lower floor";
    EXPECT_TRUE(stepUntil([&] { return bossAnimator("Sorcerer").isInState("Enrage"); }, 120));
    EXPECT_GT(heard("boss2_fall"), 0);

    ledger.clear();
    ASSERT_TRUE(shootUntil("Sorcerer", 2.0f, [&] { return boss.health <= 0; }));
    f.step(2);
    EXPECT_TRUE(bossAnimator("Sorcerer").isInState("Death"));
    EXPECT_EQ(ledger, (std::vector<std::string>{"-BossMelody", "-BossActivate", "-BossSlider", "-BossBlock",
                                                "-Ambazhur", "+AfterDeathSound", "-LineLaser1", "-LineLaser2",
                                                "-LineLaser3", "-LineLaser4"}));
    f.stepSeconds(1.0f);
    EXPECT_GT(heard("boss2_after_death"), 0);
    EXPECT_GT(heard("boss2_death"), 0);
    EXPECT_TRUE(runTo(38.0f)) << "out through the open gate on the lower floor";
    EXPECT_EQ(logProblems(), "");
}

// The guardian wears the "Boss" tag and a final boss's behaviour: the gun's bullets, which hurt
// a first boss by that tag, pass through stone; only the fire spell wears it down.
TEST_F(BossFightTest, TheStoneGuardianShrugsOffBulletsAndFallsToFireOpeningTheWayOn) {
    load("GuardianFight", 99);
    ASSERT_TRUE(runTo(6.0f));
    EXPECT_EQ(ledger, (std::vector<std::string>{"+BossMelody", "+BossBlock", "+BossSlider", "+Guardian", "+Ambazhur",
                                                "+LineLaser1", "+LineLaser2", "+LineLaser3", "+LineLaser4"}));
    EXPECT_GT(heard("guardian_music"), 0);
    FinalBoss& boss = *any("Guardian")->getComponent<FinalBoss>();
    const int start = boss.health;
    EXPECT_EQ(start, 40);
    auto aim = [&] { return any("Guardian")->transform().position() + Vec2{0.0f, 1.7f}; };

    for (int shot = 0; shot < 12; ++shot) {
        fireAt(aim());
        f.step(6);
    }
    EXPECT_EQ(boss.health, start) << "bullets pass through stone";
    EXPECT_EQ(heard("boss_hurt"), 0);

    auto castUntil = [&](int health) {
        for (int cast = 0; cast < 40 && boss.health > health; ++cast) {
            fireAt(aim(), true);
            f.step(30);  // the spell's rate: two casts a second
        }
        return boss.health <= health;
    };
    ASSERT_TRUE(castUntil(25));
    EXPECT_EQ((start - boss.health) % 3, 0) << "each spell takes 3";
    EXPECT_GT(heard("boss_hurt"), 0);
    f.step();
    EXPECT_FALSE(on("FirstFloor")) << "its rage breaks the stone steps";
    EXPECT_TRUE(stepUntil([&] { return bossAnimator("Guardian").isInState("Enrage"); }, 120));

    ledger.clear();
    ASSERT_TRUE(castUntil(0));
    f.step(2);
    EXPECT_TRUE(bossAnimator("Guardian").isInState("Death"));
    EXPECT_EQ(ledger, (std::vector<std::string>{"-BossMelody", "-BossActivate", "-BossSlider", "-BossBlock",
                                                "-Ambazhur", "+AfterDeathSound", "-LineLaser1", "-LineLaser2",
                                                "-LineLaser3", "-LineLaser4"}));
    f.stepSeconds(1.0f);
    EXPECT_GT(heard("guardian_crumble"), 0);
    EXPECT_GT(heard("guardian_dead"), 0);
    EXPECT_TRUE(runTo(21.0f)) << "on through the open gate";
    EXPECT_EQ(logProblems(), "");
}

// The arena's lasers are off until the fight switches them on; from then on their beams cost
// hearts, although the player (and its laser damage) was made long before they came on.
TEST_F(BossFightTest, TheArenaLasersHurtOnlyOnceTheFightHasSwitchedThemOn) {
    load("BossFight1", 99);
    // Held in the air where the last beam comes down: no beam yet.
    auto holdInBeam = [&](float x) {
        for (int i = 0; i < 90; ++i) {
            player().transform().setPosition({x, 4.5f});
            f.step();
        }
    };
    const int before = player().health;
    holdInBeam(26.0f);
    EXPECT_EQ(player().health, before) << "a beam before the fight";
    player().transform().setPosition({-6.0f, 0.76f});
    f.step(30);
    ASSERT_TRUE(runTo(6.0f));
    ASSERT_TRUE(on("LineLaser4"));
    holdInBeam(26.0f);
    EXPECT_LT(player().health, before) << "the beam of a laser that came on with the fight";
    EXPECT_EQ(logProblems(), "");
}

// A player who walks in and then does nothing loses each fight while the boss keeps its health.
TEST_F(BossFightTest, APlayerWhoDoesNothingIsBeatenByEitherBoss) {
    struct Case {
        const char* scene;
        const char* boss;
        float standAt;
    };
    for (Case c : {Case{"BossFight1", "Mudgolem", 8.0f}, Case{"BossFight2", "Sorcerer", 8.0f}}) {
        SCOPED_TRACE(c.scene);
        load(c.scene);
        ASSERT_TRUE(runTo(c.standAt));
        ASSERT_TRUE(on(c.boss));
        EXPECT_GT(player().health, 0);
        // Within 40 s the boss's moves (and in the final hall its bombs and beams) wear her down.
        EXPECT_TRUE(stepUntil([&] { return player().dead; }, 40 * 60)) << "health left " << player().health;
        EXPECT_TRUE(on("BossBlock")) << "the fight is still on";
        GameObject& boss = *any(c.boss);
        const int bossHealth = boss.getComponent<Boss>() ? boss.getComponent<Boss>()->health
                                                         : boss.getComponent<FinalBoss>()->health;
        EXPECT_GT(bossHealth, 25);
        EXPECT_EQ(logProblems(), "");
    }
}

}  // namespace
}  // namespace bm
