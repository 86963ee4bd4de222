/*
 * Sends a shot through a target and on to a wall, and checks whom it hurts, how often, and what
 * removes it. The scene is built from class and tag names, so a test varies just the pairing of
 * shot, tag and boss. Time is then stepped to a moment when the shot is known to be between the
 * two obstacles or beyond the second, where health, effects and sound plays are read.
 */
#include "combat/projectile.h"

#include "bosses/boss_fixture.h"
#include "combat/projectile2.h"
#include "combat/projectile_final_boss.h"
#include "core/particles/particle_system.h"

namespace bm {
namespace {

using test::json;

// A shot flying right at 10 units a second through a target at x = 3 and then a wall at x = 6.
class ProjectilesTest : public test::BossFixture {
protected:
    // An empty bossClass gives a tagged collider with no boss behind it. The shot starts at x = 0,
    // so after 0.4 s it is at x = 4, past the target (2.5 to 3.5) and short of the wall (5.5 to
    // 6.5).
    void load(const std::string& shotClass, const std::string& targetTag, const std::string& bossClass,
              const std::string& wallTag = "Shield") {
        json targetComponents = {{{"type", "BoxCollider2D"}, {"fields", {{"isTrigger", true}, {"size", {1, 3}}}}}};
        // Switched off: only its health matters here.
        if (!bossClass.empty()) targetComponents.push_back({{"type", bossClass}, {"enabled", false}, {"fields", {{"health", 40}}}});
        // A damage of 3 takes the boss from 40 to the 37 the tests expect. The voice is the shot's
        // own audio source, which is why plays are counted under the name Shot.
        json shotFields = {{"damage", 3}, {"HurtVoice", {{"ref", "shot"}}}};
        // Projectile2 is given an object with a particle system, while the other classes get a
        // plain child that starts inactive. The tests therefore read emitted particles for the one
        // and the active flag for the others.
        shotFields["hurtParticles"] = shotClass == "Projectile2" ? json{{"ref", "fx"}} : json{{"ref", "spark"}};
        // The particle system neither plays on its own nor emits over time, so a total of 4
        // particles means exactly one burst.
        json objects = {
            {{"name", "Target"}, {"tag", targetTag}, {"position", {3, 0}}, {"components", targetComponents}},
            {{"name", "Wall"}, {"tag", wallTag}, {"position", {6, 0}}, {"components", {{{"type", "BoxCollider2D"}, {"fields", {{"size", {1, 3}}}}}}}},
            {{"id", "fx"}, {"name", "Fx"}, {"components", {{{"type", "ParticleSystem"}, {"fields", {{"playOnAwake", false}, {"emissionRate", 0}, {"burstCount", 4}}}}}}},
            {{"id", "shot"},
             {"name", "Shot"},
             {"components",
              {{{"type", "Rigidbody2D"}, {"fields", {{"gravityScale", 0}, {"velocity", {10, 0}}}}},
               {{"type", "CircleCollider2D"}, {"fields", {{"radius", 0.2}, {"isTrigger", true}}}},
               {{"type", "AudioSource"}, {"fields", {{"clip", "blip"}}}},
               {{"type", shotClass}, {"fields", shotFields}}}},
             {"children", {{{"id", "spark"}, {"name", "Spark"}, {"active", false}}}}}};
        f.load(json{{"objects", objects}}.dump());
    }
    // Reads whichever boss class the target carries, and gives -1 when it has neither, so a
    // missing boss cannot pass for a health of 40 or 37.
    int health() {
        GameObject& t = *f.find("Target");
        if (auto* b = t.getComponent<Boss>()) return b->health;
        if (auto* b = t.getComponent<FinalBoss>()) return b->health;
        return -1;
    }
    bool shotAlive() { return countNamed("Shot") == 1; }
};

TEST_F(ProjectilesTest, AShotThroughTheBossIntoAShieldHurtsOnceAndIsThenRemoved) {
    struct Case {
        const char* shotClass;
        const char* tag;
        const char* bossClass;
    };
    for (Case c : {Case{"Projectile", "Boss", "Boss"}, Case{"ProjectileFinalBoss", "FinalBoss", "FinalBoss"}}) {
        SCOPED_TRACE(c.shotClass);
        // Loading adds to what is already in the scene, so the target and shot of the previous
        // case have to go first.
        f.engine().graph().clear();
        load(c.shotClass, c.tag, c.bossClass);
        // The play count can carry over from the previous case, as the fixture is shared, so only
        // the difference is compared.
        const int heardBefore = plays("Shot");
        f.stepSeconds(0.4f);
        EXPECT_EQ(health(), 37) << "past the boss: hurt once";
        EXPECT_TRUE(shotAlive()) << "the hit does not stop the shot";
        EXPECT_TRUE(any("Spark").activeSelf());
        EXPECT_EQ(plays("Shot") - heardBefore, 1);
        // 0.7 s in all would put the shot at x = 7, so it must have met the shield by then.
        f.stepSeconds(0.3f);
        EXPECT_FALSE(shotAlive()) << "the shield removes it";
        EXPECT_EQ(health(), 37);
    }
}

TEST_F(ProjectilesTest, AShotOnlyHurtsItsOwnBossBehindItsOwnTag) {
    struct Case {
        const char* what;
        const char* shotClass;
        const char* tag;
        const char* bossClass;
    };
    const Case cases[] = {
        {"first boss shot, final boss", "Projectile", "Boss", "FinalBoss"},
        {"final boss shot, first boss", "ProjectileFinalBoss", "FinalBoss", "Boss"},
        {"first boss shot, wrong tag", "Projectile", "FinalBoss", "Boss"},
        {"tagged collider without a boss", "Projectile", "Boss", ""},
        {"second shot, final boss tagged FinalBoss", "Projectile2", "FinalBoss", "FinalBoss"},
    };
    // A hit needs both the right tag and the right boss class. Each case breaks this pairing for
    // the shot it uses, and the shot then passes the target without damage, spark or sound.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.engine().graph().clear();
        load(c.shotClass, c.tag, c.bossClass, "Untagged");
        const int heardBefore = plays("Shot");
        f.stepSeconds(0.4f);
        // The case without a boss has no health to compare.
        if (*c.bossClass) {
            EXPECT_EQ(health(), 40);
        }
        EXPECT_FALSE(any("Spark").activeSelf());
        EXPECT_EQ(plays("Shot"), heardBefore);
        EXPECT_TRUE(shotAlive());
    }
}

TEST_F(ProjectilesTest, TheSecondShotHurtsAFinalBossTaggedBossAndNoShieldStopsIt) {
    load("Projectile2", "Boss", "FinalBoss");
    f.stepSeconds(0.4f);
    EXPECT_EQ(health(), 37);
    EXPECT_EQ(f.find("Fx")->getComponent<ParticleSystem>()->totalEmitted, 4);
    EXPECT_EQ(plays("Shot"), 1);
    // At 0.8 s the shot is at x = 8, well behind a wall that carries the Shield tag.
    f.stepSeconds(0.4f);
    EXPECT_TRUE(shotAlive()) << "through the shield";
}

}  // namespace
}  // namespace bm
