/*
 * Runs the two boss classes through their health thresholds and checks the animator triggers, the
 * health bar and the order in which the fight's objects are switched. Each test loads a scene with
 * load(), sets the health there or through boss(), and steps a frame so that the boss reacts to
 * it. The outcome is read from the triggers, from the bar and from the ledger that the probes
 * share. The boss acts on its current health each frame, so a change made between two steps shows
 * after the next one.
 */
#include "bosses/boss.h"

#include "bosses/final_boss.h"
#include "boss_fixture.h"
#include "core/ui/slider.h"

namespace bm {
namespace {

using test::json;

// A boss with its health bar and every object its fight switches, all on as in a running fight.
class BossTest : public test::BossFixture {
protected:
    // Loads everything switched on except AfterDeathSound, which the final boss's death turns on.
    // The ledger is attached after the load, so the switching on that belongs to loading is not in
    // it.
    void load(const std::string& bossClass, int health) {
        json fields = {{"health", health},
                       {"BossActivate", {{"ref", "Activate"}}},
                       {"BossSlider", {{"ref", "Slider"}}},
                       {"BossMelody", {{"ref", "Melody"}}},
                       {"BossBlock", {{"ref", "Block"}}},
                       {"healthBar", {{"ref", "Slider"}}}};
        // These references go to FinalBoss alone; with Boss the same objects exist in the scene
        // but nothing ties them to the fight.
        if (bossClass == "FinalBoss") {
            fields["FirstFloor"] = {{"ref", "FirstFloor"}};
            fields["Ambazhur"] = {{"ref", "Ambazhur"}};
            fields["AfterDeathSound"] = {{"ref", "AfterDeathSound"}};
            for (int i = 1; i <= 4; ++i) fields["LineLaser" + std::to_string(i)] = {{"ref", "Laser" + std::to_string(i)}};
        }
        json objects = json::array();
        for (const char* id : {"Melody", "Activate", "Block", "Ambazhur", "FirstFloor", "Laser1", "Laser2", "Laser3",
                               "Laser4"})
            objects.push_back(probed(id, true));
        objects.push_back(probed("AfterDeathSound", false));
        json slider = probed("Slider", true);
        // The range reaches below zero so that a negative health such as -7 is not clamped at the
        // minimum and can be read back as given.
        slider["components"].push_back(
            {{"type", "Slider"}, {"fields", {{"minValue", -50}, {"maxValue", 50}, {"value", 50}}}});
        objects.push_back(slider);
        objects.push_back({{"name", "TheBoss"},
                           {"components",
                            {{{"type", "Animator"}, {"fields", {{"controller", "still"}}}},
                             {{"type", bossClass}, {"fields", fields}}}}});
        f.load(json{{"objects", objects}}.dump());
        attachLedger();
    }
    Animator& anim() { return *f.find("TheBoss")->getComponent<Animator>(); }
    // Needs a loaded scene: TheBoss must exist and carry one of the two classes, as neither result
    // is checked for null.
    BossBase& boss() {
        GameObject& o = *f.find("TheBoss");
        if (auto* b = o.getComponent<Boss>()) return *b;
        return *o.getComponent<FinalBoss>();
    }
    float bar() { return any("Slider").getComponent<Slider>()->value(); }
    bool on(const std::string& name) { return any(name).activeSelf(); }
};

TEST_F(BossTest, StageTwoAndDeathFollowTheHealthThresholdsAndTheBarShowsTheHealth) {
    struct Case {
        const char* bossClass;
        int health;
        bool stageTwo;
        bool death;
    };
    // Each threshold is tested on both sides: Boss enters stage two at 15 but not at 16, FinalBoss
    // at 25 but not at 26, and both die at 0 but not at 1. Starting at 0 or below sets both
    // triggers in the same frame.
    const Case cases[] = {
        {"Boss", 16, false, false},     {"Boss", 15, true, false},     {"Boss", 1, true, false},
        {"Boss", 0, true, true},        {"Boss", -3, true, true},      {"FinalBoss", 26, false, false},
        {"FinalBoss", 25, true, false}, {"FinalBoss", 1, true, false}, {"FinalBoss", 0, true, true},
        {"FinalBoss", -7, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bossClass) + " at " + std::to_string(c.health));
        // Every case reuses the same object names, so the last scene has to go before find() and
        // any() can be relied on to give the new one.
        f.engine().graph().clear();
        load(c.bossClass, c.health);
        f.step();
        EXPECT_EQ(anim().GetTrigger("stageTwo"), c.stageTwo);
        EXPECT_EQ(anim().GetTrigger("death"), c.death);
        EXPECT_FLOAT_EQ(bar(), static_cast<float>(c.health)) << "the bar is given the health, negative too";
        EXPECT_EQ(on("Melody"), !c.death);
        EXPECT_EQ(on("Block"), !c.death);
        EXPECT_EQ(on("Slider"), !c.death);
        EXPECT_EQ(on("Activate"), !c.death);
    }
}

TEST_F(BossTest, TheFirstBossEndsItsFightInOrderAndLeavesTheLasersOn) {
    load("Boss", 3);
    f.step();
    // Health 3 is already stage two for Boss, so this also shows that its second stage switches
    // none of the probed objects.
    EXPECT_TRUE(ledger.empty());
    boss().health = 0;
    f.step();
    EXPECT_EQ(ledger, (std::vector<std::string>{"-Melody", "-Activate", "-Slider", "-Block"}));
    EXPECT_TRUE(on("Laser1") && on("Laser4") && on("Ambazhur") && on("FirstFloor"));
    EXPECT_TRUE(f.find("TheBoss")) << "the boss stays to play its death";
}

TEST_F(BossTest, TheFinalBossDropsTheFloorInStageTwoAndClearsTheArenaAtItsDeathInOrder) {
    load("FinalBoss", 26);
    f.step();
    EXPECT_TRUE(on("FirstFloor"));
    boss().health = 25;
    f.step();
    EXPECT_EQ(ledger, (std::vector<std::string>{"-FirstFloor"})) << "off from the first frame of stage two";
    any("FirstFloor").setActive(true);
    f.step();
    EXPECT_FALSE(on("FirstFloor")) << "and it stays off";

    // Drops the three FirstFloor entries, off, on by hand and off again, so that the next
    // comparison holds the death alone.
    ledger.clear();
    boss().health = -2;
    f.step();
    // FirstFloor is missing here because it was already off, and switching off an object that is
    // off leaves no entry.
    EXPECT_EQ(ledger, (std::vector<std::string>{"-Melody", "-Activate", "-Slider", "-Block", "-Ambazhur",
                                                "+AfterDeathSound", "-Laser1", "-Laser2", "-Laser3", "-Laser4"}));
    EXPECT_FLOAT_EQ(bar(), -2.0f);
}

TEST_F(BossTest, ADeadBossUndoesEveryFrameWhatSwitchesItsFightBackOn) {
    for (const char* bossClass : {"Boss", "FinalBoss"}) {
        SCOPED_TRACE(bossClass);
        f.engine().graph().clear();
        load(bossClass, 0);
        f.step();
        for (const char* name : {"Block", "Melody", "Slider", "Activate"}) any(name).setActive(true);
        // Makes sure the objects really came back on, so that finding them off after the next step
        // is the boss's doing.
        EXPECT_TRUE(on("Block"));
        f.step();
        for (const char* name : {"Block", "Melody", "Slider", "Activate"}) EXPECT_FALSE(on(name)) << name;
        EXPECT_TRUE(anim().GetTrigger("death")) << "set again every frame";
    }
}

}  // namespace
}  // namespace bm
