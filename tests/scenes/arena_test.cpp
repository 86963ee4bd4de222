// The Arena from the real content folder: one of every monster, bomb, crate, pick-up and hazard.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/breakable.h"
#include "combat/ejector.h"
#include "combat/enemy_base.h"
#include "combat/flyer.h"
#include "core/data/object_template.h"
#include "core/render/sprite_renderer.h"
#include "core/ui/text.h"
#include "player/recovery_counter.h"
#include "sandbox_fixture.h"

namespace bm {
namespace {

// Plays the real Arena scene headless: each test loads it afresh, places the player by hand,
// scripts a key and steps frames until the monster, bomb, pit or crate reacts. Objects are looked
// up by name again after stepping, because a hit can destroy them between frames. Waits are
// bounded by a frame or attempt count, so a reaction that does not come fails the test instead of
// hanging it.
class ArenaTest : public test::SandboxTest {
protected:
    static constexpr float kLedgeTop = 1.0f;  // the bug's block

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(f.engine().scenes().loadNow("Arena", error)) << error;
        f.step();
    }
    GameObject* live(const std::string& name) { return f.find(name); }
    // Null both when the object is gone and when it has no EnemyBase, so loops can use it directly
    // as "still alive".
    EnemyBase* monster(const std::string& name) {
        GameObject* o = live(name);
        return o ? o->getComponent<EnemyBase>() : nullptr;
    }
    void face(bool right) {
        if (player().facingRight != right) player().flip();
    }
    // Live objects named `name`.
    std::vector<GameObject*> allNamed(const std::string& name) {
        std::vector<GameObject*> out;
        // Inactive objects and those already marked for destruction are left out, so something
        // used up this frame no longer counts.
        for (GameObject* o : f.engine().graph().objects())
            if (o->name == name && o->activeInHierarchy() && !o->destroyRequested()) out.push_back(o);
        return out;
    }
    // Only queues the key: the caller has to step frames afterwards for the tap to happen.
    void tapDelete() {
        f.script("1 tap Delete");
    }
};

TEST_F(ArenaTest, TheArenaRunsCleanWithEverythingInPlace) {
    f.stepSeconds(3.0f);
    EXPECT_EQ(logProblems(), "");
    for (const char* name : {"Bug", "Crate", "Coin1", "Heart1", "Ammo1", "Spikes", "Zombie", "Pit", "Laser", "Umbrella",
                             "Flyer", "BomberFlyer", "BomberWave"})
        EXPECT_NE(anyObject(name), nullptr) << name;
    EXPECT_EQ(player().health, 4);
}

TEST_F(ArenaTest, PunchingTheBugToDeathLeavesCoinsThatReachTheHudAndTheStore) {
    // The crate further on would catch spells and throw coins of its own.
    anyObject("Crate")->setActive(false);
    // The player starts inside a recovery window, so the test begins once that has run out.
    waitOutRecovery();
    const int before = player().coins;
    ASSERT_NE(monster("Bug"), nullptr);
    Vec2 last{};
    for (int attempt = 0; attempt < 12 && monster("Bug"); ++attempt) {
        // Remembered before each punch and again after it, because a dead bug can no longer be
        // asked where it was; the coins' spread is measured from here.
        last = live("Bug")->transform().position();
        // Stand left of the bug at its height (it may be in the air from a knock-back), facing
        // it, and punch.
        player().transform().setPosition({last.x - 1.0f, last.y - 0.31f + kStandOffset});
        player().velocity = {};
        f.step(3);
        face(true);
        tapDelete();
        f.stepSeconds(0.7f);
        if (live("Bug")) last = live("Bug")->transform().position();
    }
    ASSERT_EQ(monster("Bug"), nullptr) << "the bug died";
    EXPECT_GE(timesHeard("combat_monster_hit"), 3);
    EXPECT_FLOAT_EQ(f.engine().clock().timeScale(), 1.0f);
    ASSERT_NE(anyObject("Death"), nullptr) << "the death puff stays behind";

    // The loot lands, then can be picked up.
    f.stepSeconds(1.0f);
    std::vector<GameObject*> coins;
    // launchOnStart tells coins thrown as loot from others of the same name.
    for (GameObject* c : allNamed("Coin"))
        if (c->getComponent<Ejector>()->launchOnStart) coins.push_back(c);
    // A coin that fell on the player after its first half second is hers already; she may
    // have walked through a loose one while chasing the bug.
    ASSERT_GE(static_cast<int>(coins.size()) + player().coins - before, 2);
    for (GameObject* c : coins) EXPECT_LT(std::fabs(c->transform().position().x - last.x), 4.0f);
    for (GameObject* c : coins) {
        player().transform().setPosition(c->transform().position() + Vec2{0, 0.3f});
        player().velocity = {};
        f.step(3);
    }
    EXPECT_GE(player().coins, before + 2);
    // The two clips are summed, so it does not matter which of them a pick-up plays.
    EXPECT_GE(timesHeard("combat_coin_1") + timesHeard("combat_coin_2"), 2);
    f.stepSeconds(2.0f);
    EXPECT_EQ(hud().coinsMesh->text, std::to_string(player().coins));
    // The default of -1 cannot match a real total, so a missing entry fails.
    EXPECT_EQ(store().getInt("NumberOfCoins", -1), player().coins);
}

TEST_F(ArenaTest, PoundingTheZombieBouncesThePlayerAndTheFreezeFrameGivesTimeBack) {
    waitOutRecovery();
    GameObject* zombie = live("Zombie");
    ASSERT_NE(zombie, nullptr);
    const Vec2 z = zombie->transform().position();
    player().transform().setPosition({z.x, z.y + 5.0f});
    player().velocity = {};
    // Down held, and the attack once the fall has begun (the first 0.2 s still count as ground).
    f.script("1 axis VerticalDirection -1\n20 tap Delete");
    bool hurt = false;
    float bounce = 0.0f;
    for (int i = 0; i < 900 && !hurt; ++i) {
        // Stay over the zombie as it stirs.
        if (live("Zombie")) {
            const Vec2 p = position();
            // Only x follows the zombie; y is kept, so the fall itself stays untouched.
            player().transform().setPosition({live("Zombie")->transform().position().x, p.y});
        }
        f.step();
        hurt = monster("Zombie") && monster("Zombie")->health < 2;
        // Read in the very frame the damage shows, before gravity can eat into the upward speed.
        if (hurt) bounce = player().velocity.y;
    }
    ASSERT_TRUE(hurt) << "the pound landed on the zombie";
    EXPECT_FALSE(player().pounding);
    EXPECT_GT(bounce, 0.0f) << "the player bounces off";
    EXPECT_TRUE(animator().GetBool("pounded"));
    EXPECT_GE(timesHeard("pound"), 1);
    // Has to be checked before any further step, since the slowdown is over within the next half
    // second.
    EXPECT_LT(f.engine().clock().timeScale(), 1.0f) << "the freeze frame";
    f.stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(f.engine().clock().timeScale(), 1.0f);
    EXPECT_EQ(player().health, 4) << "the landed hit opened the player's window";
}

TEST_F(ArenaTest, ABombChasesThePlayerAndBlowsUpOnTouch) {
    waitOutRecovery();
    std::string error;
    auto bombTemplate = f.engine().assets().get<ObjectTemplate>("Bomb", error);
    ASSERT_TRUE(bombTemplate) << error;
    f.engine().instantiate(*bombTemplate, position() + Vec2{3, 2});
    // The bomb disappearing is the sign that it went off; 600 frames allow it 10 s to arrive.
    ASSERT_TRUE(stepUntil([&] { return !live("Bomb"); }, 600));
    EXPECT_EQ(player().health, 3);
    EXPECT_GE(timesHeard("combat_explosion"), 1);
    ASSERT_NE(anyObject("Explosion"), nullptr);
    EXPECT_TRUE(anyObject("Explosion")->activeInHierarchy());
}

TEST_F(ArenaTest, FallingIntoThePitKillsAndTheArenaStartsOver) {
    waitOutRecovery();
    player().transform().setPosition({36.5f, 1.0f});
    player().velocity = {};
    ASSERT_TRUE(stepUntil([&] { return player().dead; }, 120));
    EXPECT_FLOAT_EQ(f.engine().clock().timeScale(), 0.6f);
    EXPECT_GE(timesHeard("combat_pit_voice"), 1);
    // 5 s of the death sequence at 0.6, the cover, then a fresh Arena.
    ASSERT_TRUE(stepUntil([&] { return !player().dead && position().x < 1.0f; }, 60 * 15));
    f.step(2);
    EXPECT_EQ(player().health, 4);
    EXPECT_FLOAT_EQ(f.engine().clock().timeScale(), 1.0f);
    EXPECT_NE(live("Bug"), nullptr) << "a new Arena";
}

TEST_F(ArenaTest, TheSpellHitsTheChasingFlyer) {
    waitOutRecovery();
    standAt(48.0f, 0.0f);
    face(true);
    Flyer* flyer = live("Flyer")->getComponent<Flyer>();
    // Waits until the flyer has noticed the player and hovers between 1.0 and 1.8, level enough
    // for a spell that is cast sideways.
    ASSERT_TRUE(stepUntil([&] { return flyer->sawPlayer && std::fabs(live("Flyer")->transform().position().y - 1.4f) < 0.4f; },
                          600));
    // Step back from it, clear of the laser's post on the left, and cast towards it.
    player().transform().setPosition({live("Flyer")->transform().position().x + 3.0f, 0.77f});
    face(false);
    tapDelete();
    ASSERT_TRUE(stepUntil([&] { return !live("Flyer") || monster("Flyer")->health < 2; }, 60));
    EXPECT_EQ(monster("Flyer")->health, 1);
    EXPECT_TRUE(allNamed("FireSpell").empty()) << "used up on the flyer";
}

TEST_F(ArenaTest, TheCrateBreaksIntoCoinsAndAHeartAndStaysBroken) {
    waitOutRecovery();
    // The reference can be held across the whole loop because a broken crate is not destroyed.
    Breakable& crate = *anyObject("Crate")->getComponent<Breakable>();
    const int before = player().coins;
    for (int i = 0; i < 8 && crate.health > 0; ++i) {
        // Put back in place before every blow, so each one starts from the same distance.
        standAt(16.3f, 0.0f);
        face(true);
        tapDelete();
        f.stepSeconds(0.7f);
    }
    ASSERT_EQ(crate.health, 0);
    EXPECT_TRUE(anyObject("Splinters")->activeInHierarchy());
    EXPECT_NE(live("Crate"), nullptr) << "a broken crate stays";
    EXPECT_EQ(live("Crate")->getComponent<SpriteRenderer>()->sprite->name, "combat_crate_broken");
    f.stepSeconds(0.1f);
    auto thrown = [&](const std::string& name) {
        int n = 0;
        for (GameObject* o : allNamed(name)) n += o->getComponent<Ejector>()->launchOnStart ? 1 : 0;
        return n;
    };
    // Exactly 3, wherever they ended up: two on the ground and one collected also pass.
    EXPECT_EQ(thrown("Coin") + player().coins - before, 3) << "thrown, or already in the player's pocket";
    EXPECT_EQ(thrown("Heart"), 1);
    EXPECT_GE(timesHeard("combat_crate_break"), 1);
}

}  // namespace
}  // namespace bm
