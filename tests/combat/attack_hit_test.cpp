/*
 * Loads small levels with AttackHit trigger areas in them and checks what a contact does to the
 * player, a monster, a breakable or a bomb. Objects are built as JSON, loadLevel puts them in
 * place, and stepping simulated time lets contacts happen before health, target side or survival
 * is read. Recovery windows govern the timing: targets start inside one, so a test either waits it
 * out or relies on it to refuse the damage. For bombs the area is a child of a flying monster, and
 * the sign of detonation is that the monster is gone.
 */
#include <gtest/gtest.h>

#include "combat/attack_hit.h"
#include "combat/breakable.h"
#include "core/bodies/collider_2d.h"
#include "combat_scene.h"

namespace bm {
namespace {

using test::json;

class AttackHitTest : public test::CombatScene {
protected:
    // AttackHit settings come from `fields` alone. A test that leaves out attacksWhat gets the
    // component's default, which reaches monsters and breakables, as the Punch and Flames areas
    // show.
    static json hitArea(const std::string& name, Vec2 at, const json& fields, int layer = 0) {
        return triggerWith(name, at, {1, 1}, "AttackHit", fields, layer);
    }
    // A still bomb at `at`: a flyer marked as a bomb, its fuse a child hit area.
    static json bomb(Vec2 at, const json& fuse) {
        // A bomb chases the player from any distance, so the zero multiplier is what keeps it
        // where the test put it.
        json b = monster("Bomb", at, "Flyer", {{"speedMultiplier", 0}}, {{"isBomb", true}});
        // The reference resolves by id, and monster() uses the name as the id, so "Bomb" here must
        // match the name given above.
        json fields = {{"attacksWhat", "NewPlayer"}, {"isBomb", true}, {"parent", {{"ref", "Bomb"}}}};
        // Copied after the defaults, so a test can replace them, as the layer test does with
        // attacksWhat.
        for (auto& [k, v] : fuse.items()) fields[k] = v;
        b["children"].push_back(hitArea("Fuse", {0, 0}, fields));
        return b;
    }
    static json stillFlyer(const std::string& name, Vec2 at) { return monster(name, at, "Flyer", json::object()); }
};

// The parent's x and the side expected for a player standing at x = 0: a parent at -1 gives 1,
// while 0 and 1 both give -1, so a tie counts as left.
struct SideCase {
    float parentX;
    int side;
};
class TargetSideTest : public AttackHitTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(TargetSideTest, TheTargetIsRightOnlyWhenStrictlyRightOfTheParent) {
    json marker = {{"id", "marker"}, {"name", "Marker"}, {"position", {GetParam().parentX, 5}}};
    // The side starts at 7, which neither outcome produces, so the check fails if the contact
    // never writes it.
    loadLevel(json::object(), json::array({marker, hitArea("Spikes", {0, 1}, {{"attacksWhat", "NewPlayer"},
                                                                               {"targetSide", 7},
                                                                               {"parent", {{"ref", "marker"}}}})}));
    f.stepSeconds(0.1f);
    EXPECT_EQ(f.find("Spikes")->getComponent<AttackHit>()->targetSide, GetParam().side);
}

INSTANTIATE_TEST_SUITE_P(Sides, TargetSideTest,
                         ::testing::Values(SideCase{-1.0f, 1}, SideCase{0.0f, -1}, SideCase{1.0f, -1}));

TEST_F(AttackHitTest, APlayerTargetingAreaHurtsAtEveryStepLimitedOnlyByThePlayersWindow) {
    loadLevel(json::object(),
              json::array({hitArea("Spikes", {0, 1}, {{"attacksWhat", "NewPlayer"}, {"parent", {{"ref", "Spikes"}}}})}));
    EXPECT_EQ(player().health, 3) << "the level's first second";
    f.stepSeconds(1.1f);
    EXPECT_EQ(player().health, 2);
    // The first hit lands just after 1 s and opens a new window. At 1.6 s that window still holds,
    // and at 2.2 s it has ended and the second hit has landed.
    f.stepSeconds(0.5f);
    EXPECT_EQ(player().health, 2);
    f.stepSeconds(0.6f);
    EXPECT_EQ(player().health, 1);
    EXPECT_FALSE(gone("Spikes"));
}

// At 0.1 s the flyer is still in its first window, so the contact removes the area even though the
// hit is refused.
TEST_F(AttackHitTest, AnEnemyTargetingAreaIsUsedUpOnARecoveringMonsterThatKeepsItsHealth) {
    loadLevel(json::object(), json::array({stillFlyer("Flyer1", {10, 5}),
                                           hitArea("Punch", {10, 5}, {{"parent", {{"ref", "Punch"}}}})}));
    f.stepSeconds(0.1f);
    EXPECT_TRUE(gone("Punch"));
    EXPECT_EQ(enemy("Flyer1").health, 3);
}

TEST_F(AttackHitTest, AnEnemyTargetingAreaHurtsAMonsterOnceAndPushesItAwayFromTheParent) {
    // Kept as a template and spawned later, because an area placed in the level would be used up
    // during the flyer's first window.
    addTemplate("punch", hitArea("Punch", {0, 0}, json::object()));
    loadLevel(json::object(), json::array({stillFlyer("Flyer1", {10, 5}), {{"id", "fist"}, {"name", "Fist"},
                                                                            {"position", {12, 5}}}}));
    waitOutAllRecovery();
    std::string error;
    // The callback gives the copy its parent, since the template names none and the fist belongs
    // to the loaded level.
    GameObject* punch = f.engine().instantiate(
        *f.engine().assets().get<ObjectTemplate>("punch", error), f.find("Flyer1")->transform().position(), 0.0f,
        [&](GameObject& o) { o.getComponent<AttackHit>()->parent = Ref<GameObject>(f.find("Fist")); });
    ASSERT_NE(punch, nullptr) << (f.log().entries().empty() ? "" : f.log().entries().back().text);
    f.stepSeconds(0.1f);
    EXPECT_EQ(enemy("Flyer1").health, 2);
    EXPECT_EQ(countNamed("Punch"), 0);
    // Some easing has already run during the 0.1 s, so this checks a bound and not the exact knock
    // speed.
    EXPECT_LT(flyer("Flyer1").speedEased.x, -4.0f) << "knocked away from the fist, which is right of it";
}

TEST_F(AttackHitTest, AnAreaOnABreakableStaysAndHitsAgainOnceItsWindowHasPassed) {
    // With a 0.3 s window, hits land shortly after 0.3 s and 0.6 s. The reads at 0.25, 0.45 and
    // 0.8 s fall between them, and ten points keep the crate from breaking.
    json crate = {{"id", "crate"},
                  {"name", "Crate"},
                  {"position", {10, 5}},
                  {"components",
                   {{{"type", "Rigidbody2D"}, {"fields", {{"bodyType", "Kinematic"}}}},
                    {{"type", "BoxCollider2D"}},
                    {{"type", "Animator"}, {"fields", {{"controller", "monsterController"}}}},
                    {{"type", "RecoveryCounter"}, {"fields", {{"recoveryTime", 0.3}}}},
                    {{"type", "Breakable"}, {"fields", {{"animator", {{"ref", "crate"}}}, {"health", 10}}}}}}};
    loadLevel(json::object(), json::array({crate, hitArea("Flames", {10, 5}, {{"parent", {{"ref", "Flames"}}}})}));
    f.stepSeconds(0.25f);
    auto& breakable = *f.find("Crate")->getComponent<Breakable>();
    EXPECT_EQ(breakable.health, 10) << "its own first window";
    f.stepSeconds(0.2f);
    EXPECT_EQ(breakable.health, 9);
    f.stepSeconds(0.35f);
    EXPECT_EQ(breakable.health, 8);
    EXPECT_FALSE(gone("Flames"));
}

TEST_F(AttackHitTest, ABombTouchingAnImmunePlayerStillBlowsUp) {
    loadLevel(json::object(), json::array({bomb({0.3f, 1.2f}, json::object())}));
    f.stepSeconds(0.1f);
    EXPECT_TRUE(gone("Bomb"));
    EXPECT_EQ(player().health, 3) << "the player was in its first-second window";
}

class BombLayerTest : public AttackHitTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BombLayerTest, ABombBlowsUpOnLayer8WithoutThePlayerWhateverItsFuseTargets) {
    // The bomb's centre is 0.6 above the floor's and both are 1 high, so they overlap by 0.4 from
    // the start, 20 units away from the player.
    json objects = json::array({solid("Floor8", {20, 4}, {4, 1}, 8), bomb({20, 4.6f}, {{"attacksWhat", GetParam()}})});
    loadLevel(json::object(), objects);
    f.stepSeconds(0.1f);
    EXPECT_TRUE(gone("Bomb"));
    EXPECT_EQ(player().health, 3);
}

INSTANTIATE_TEST_SUITE_P(Targets, BombLayerTest, ::testing::Values("NewPlayer", "EnemyBase"));

TEST_F(AttackHitTest, ABombsFuseIsOffForItsStartDelay) {
    // Without the delay this same overlap detonates within 0.1 s, so surviving to 0.4 s is due to
    // the switched-off collider alone.
    json objects = json::array({solid("Floor8", {20, 4}, {4, 1}, 8), bomb({20, 4.6f}, {{"startCollisionDelay", 0.5}})});
    loadLevel(json::object(), objects);
    f.stepSeconds(0.4f);
    EXPECT_FALSE(gone("Bomb"));
    EXPECT_FALSE(f.find("Fuse")->getComponent<Collider2D>()->enabled());
    f.stepSeconds(0.25f);
    EXPECT_TRUE(gone("Bomb"));
}

TEST_F(AttackHitTest, ABombFuseWhoseParentIsNoMonsterDoesNothingOnDetonation) {
    // The area is its own parent and carries no EnemyBase, so there is no monster to kill and the
    // area itself stays.
    json objects = json::array({solid("Floor8", {20, 4}, {4, 1}, 8),
                                hitArea("LooseFuse", {20, 4.6f},
                                        {{"attacksWhat", "NewPlayer"}, {"isBomb", true}, {"parent", {{"ref", "LooseFuse"}}}})});
    loadLevel(json::object(), objects);
    f.stepSeconds(0.2f);
    EXPECT_FALSE(gone("LooseFuse"));
}

}  // namespace
}  // namespace bm
