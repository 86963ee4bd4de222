/*
 * Exercises breakable crates, the loot spawner on them and the loot that comes out. An accepted
 * hit takes a point from the Breakable; at zero it releases its particles, has the Instantiator
 * create the loot, and either disappears or shows a broken picture. Copies made by the
 * Instantiator are thrown by their Ejector, while loot placed in the level hangs still. The
 * fixture registers the sprite and templates by name in its constructor, so they are there before
 * a test loads a level that refers to them.
 */
#include <gtest/gtest.h>

#include "combat/breakable.h"
#include "combat/ejector.h"
#include "combat/instantiator.h"
#include "combat_scene.h"
#include "core/bodies/box_collider_2d.h"
#include "core/bodies/circle_collider_2d.h"
#include "core/bodies/rigidbody_2d.h"
#include "core/render/sprite_renderer.h"

namespace bm {
namespace {

using test::json;

class BreakableTest : public test::CombatScene {
protected:
    BreakableTest() {
        // The sprite has nothing but a name, which is all the broken-picture test compares.
        auto broken = std::make_shared<Sprite>();
        broken->name = "brokenCrate";
        f.engine().assets().add<Sprite>("brokenCrate", std::shared_ptr<const Sprite>(broken));
        for (const char* name : {"LootA", "LootB", "LootC"}) addTemplate(name, json{{"name", name}});
        // Thrown loot: a dynamic body whose pick-up trigger sits on a child, switched off until
        // the Ejector's creation decides (a copy made in a frame tick starts only in the next frame).
        addTemplate("Thrown", json{{"id", "root"},
                                   {"name", "Thrown"},
                                   {"components",
                                    {{{"type", "Rigidbody2D"}},
                                     {{"type", "CircleCollider2D"}, {"fields", {{"radius", 0.2}}}},
                                     {{"type", "AudioSource"}},
                                     {{"type", "Ejector"},
                                      {"fields", {{"collectableTrigger", {{"ref", "pick"}}}, {"bounceSound", "bounce"}}}}}},
                                   {"children",
                                    {{{"id", "pick"},
                                      {"name", "Pick"},
                                      {"components",
                                       {{{"type", "BoxCollider2D"}, {"enabled", false}, {"fields", {{"isTrigger", true}}}}}}}}}});
    }

    // `fields` goes to the Breakable and replaces the defaults below, while `loot` becomes the
    // whole field set of the child Instantiator. The references rely on the ids used in this one
    // tree, so a level should hold a single crate.
    static json crate(const json& fields, const json& loot = json::object()) {
        json breakable = {{"animator", {{"ref", "crate"}}},
                          {"instantiator", {{"ref", "crateLoot"}}},
                          {"deathParticles", {{"ref", "crateDeath"}}},
                          {"brokenSprite", "brokenCrate"},
                          {"health", 3}};
        for (auto& [k, v] : fields.items()) breakable[k] = v;
        json death = particles("crateDeath");
        // Switched off until the crate breaks. countNamed counts only active objects, so a count
        // of 1 shows that breaking turned the particles on.
        death["active"] = false;
        return {{"id", "crate"},
                {"name", "Crate"},
                {"position", {10, 1}},
                {"components",
                 {{{"type", "Rigidbody2D"}, {"fields", {{"bodyType", "Kinematic"}}}},
                  {{"type", "BoxCollider2D"}},
                  {{"type", "SpriteRenderer"}},
                  {{"type", "Animator"}, {"fields", {{"controller", "monsterController"}}}},
                  {{"type", "RecoveryCounter"}, {"fields", {{"recoveryTime", 0.2}}}},
                  {{"type", "Breakable"}, {"fields", breakable}}}},
                {"children",
                 {death,
                  {{"id", "crateLoot"},
                   {"name", "CrateLoot"},
                   {"position", {0, 0.5}},
                   {"components", {{{"type", "Instantiator"}, {"fields", loot}}}}}}}};
    }
    // Looks the crate up anew and dereferences it unchecked, so call it only while the crate still
    // exists.
    Breakable& breakable() { return *f.find("Crate")->getComponent<Breakable>(); }
    // Hits the crate once, then lets its window pass.
    void hit(int power = 1) {
        breakable().GetHurt(power);
        // Twice the crate's 0.2 s recovery time, so the next call to hit() is not refused by the
        // window this one opened.
        f.stepSeconds(0.4f);
    }
};

// Three hits of power 5 take health from 3 to 2, 1 and 0. If power counted, the first would
// already break the crate.
TEST_F(BreakableTest, EachAcceptedHitTakesOnePointWhateverItsPower) {
    loadLevel(json::object(), json::array({crate({{"hitSound", "hitSound"}}, {{"objects", {"LootA"}}})}));
    // Gets past the crate's own first window of 0.2 s, during which the first hit would be
    // ignored.
    f.stepSeconds(0.25f);
    hit(5);
    EXPECT_EQ(breakable().health, 2);
    // The sound comes from the GameManager's source and not from the crate, unlike a monster's hit
    // sound.
    EXPECT_EQ(plays("hitSound")[0].source, "GameManager");
    EXPECT_EQ(recovery().counter > 0.2f, true) << "the player's window is left alone";
    hit(5);
    hit(5);
    EXPECT_TRUE(gone("Crate"));
    EXPECT_EQ(countNamed("LootA"), 1);
    ASSERT_NE(f.find("crateDeath"), nullptr);
    EXPECT_EQ(f.find("crateDeath")->parent(), nullptr) << "the particles are left at the scene root";
    // The crate that started the freeze frame is gone by now, and normal time must have returned
    // all the same.
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

TEST_F(BreakableTest, AHitStartsAFreezeFrameAndTheWindowBlocksTheNextHit) {
    loadLevel(json::object(), json::array({crate(json::object())}));
    f.stepSeconds(0.1f);
    breakable().GetHurt(1);
    EXPECT_EQ(breakable().health, 3) << "the object's first window";
    // Brings the total to 0.3 s, past the 0.2 s window that refused the hit at 0.1 s.
    f.stepSeconds(0.2f);
    breakable().GetHurt(1);
    EXPECT_EQ(breakable().health, 2);
    EXPECT_TRUE(animatorOf("Crate").GetTrigger("hit"));
    EXPECT_FLOAT_EQ(timeScale(), 0.1f);
    // The window takes effect only at the counter's next tick, so one step must run before a
    // second hit can be refused.
    f.step();
    breakable().GetHurt(1);
    EXPECT_EQ(breakable().health, 2);
}

TEST_F(BreakableTest, APoundOnlyObjectIgnoresPlainHitsAndBouncesAPoundingPlayer) {
    loadLevel(json::object(), json::array({crate({{"requireDownAttack", true}})}));
    f.stepSeconds(0.25f);
    hit();
    EXPECT_EQ(breakable().health, 3);
    // Whether a hit counts as a pound is read from the player's state, so the flag has to be set
    // before the hit. The bounce clears it again.
    player().pounding = true;
    hit();
    EXPECT_EQ(breakable().health, 2);
    EXPECT_FALSE(player().pounding);
}

TEST_F(BreakableTest, ABrokenObjectThatStaysShowsItsBrokenPictureAndIgnoresHits) {
    loadLevel(json::object(), json::array({crate({{"destroyAfterDeath", false}, {"health", 1}})}));
    f.stepSeconds(0.25f);
    hit();
    ASSERT_FALSE(gone("Crate"));
    EXPECT_EQ(f.find("Crate")->getComponent<SpriteRenderer>()->sprite->name, "brokenCrate");
    // The window has passed, so it is the broken state that refuses this hit: health stays at 0
    // and no second set of particles appears.
    hit();
    EXPECT_EQ(breakable().health, 0);
    EXPECT_EQ(countNamed("crateDeath"), 1);
}

struct AmountCase {
    float amount;
    std::vector<std::string> templates;
    int a, b, c;
};
class InstantiatorAmountTest : public BreakableTest, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(InstantiatorAmountTest, SpawnsEachTemplateOnceOrCeilAmountCopiesOfTheFirst) {
    loadLevel(json::object(),
              json::array({crate(json::object(), {{"objects", GetParam().templates}, {"amount", GetParam().amount}})}));
    // Called directly, so the counts depend on the spawner alone and no crate has to be broken
    // first.
    f.find("CrateLoot")->getComponent<Instantiator>()->InstantiateObjects();
    EXPECT_EQ(countNamed("LootA"), GetParam().a) << "amount " << GetParam().amount;
    EXPECT_EQ(countNamed("LootB"), GetParam().b);
    EXPECT_EQ(countNamed("LootC"), GetParam().c);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, InstantiatorAmountTest,
    ::testing::Values(AmountCase{0.0f, {"LootA", "LootB", "LootC"}, 1, 1, 1},
                      AmountCase{2.0f, {"LootA", "LootB", "LootC"}, 2, 0, 0},
                      AmountCase{2.5f, {"LootA"}, 3, 0, 0}, AmountCase{3.0f, {"LootA"}, 3, 0, 0},
                      AmountCase{0.2f, {"LootA"}, 1, 0, 0}, AmountCase{-1.0f, {"LootA"}, 0, 0, 0},
                      AmountCase{2.0f, {}, 0, 0, 0}));

TEST_F(BreakableTest, ThrownLootFliesUpAndCanBePickedUpOnlyAfterHalfASecond) {
    loadLevel(json::object(), json::array({crate(json::object(), {{"objects", {"Thrown"}}})}));
    f.find("CrateLoot")->getComponent<Instantiator>()->InstantiateObjects();
    GameObject& loot = *f.find("Thrown");
    auto* ejector = loot.getComponent<Ejector>();
    EXPECT_TRUE(ejector->launchOnStart);
    auto* pick = f.find("Pick")->getComponent<BoxCollider2D>();
    EXPECT_FALSE(pick->enabled());
    const float startY = loot.transform().position().y;
    f.stepSeconds(0.1f);
    EXPECT_GT(loot.transform().position().y, startY) << "thrown upwards";
    // The pick-up trigger is still off at 0.45 s and on at 0.55 s, one reading on either side of
    // the half second.
    f.stepSeconds(0.35f);
    EXPECT_FALSE(pick->enabled());
    f.stepSeconds(0.1f);
    EXPECT_TRUE(pick->enabled());
}

TEST_F(BreakableTest, PlacedLootHangsStillAndCanBePickedUpAtOnce) {
    // The level creates this copy itself, with no Instantiator involved, so the Ejector does not
    // launch it. The checks that follow run before any stepping, which means the resting state is
    // already set up when loading ends.
    loadLevel(json::object(), json::array({{{"template", "Thrown"}, {"name", "Placed"}, {"position", {5, 3}}}}));
    GameObject& loot = *f.find("Placed");
    EXPECT_TRUE(loot.getComponent<Rigidbody2D>()->isKinematic());
    EXPECT_FALSE(loot.getComponent<CircleCollider2D>()->enabled());
    EXPECT_TRUE(f.find("Pick")->getComponent<BoxCollider2D>()->enabled());
    f.stepSeconds(0.5f);
    // Exact equality is intended: a kinematic body must not drift or fall at all in half a second.
    EXPECT_EQ(loot.transform().position(), (Vec2{5, 3}));
}

}  // namespace
}  // namespace bm
