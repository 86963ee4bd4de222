/*
 * Checks that a trigger gate wired to eight objects switches them on in a fixed order when a body
 * tagged Player walks in, and ignores an untagged one. SetUp builds the scene with the eight
 * objects off, each carrying a probe that writes to the shared ledger, and walkIn carries a walker
 * from outside into the gate. The tests compare the ledger's exact content, so old entries must be
 * cleared before a second round.
 */
#include "bosses/activate_boss1.h"

#include "boss_fixture.h"
#include "core/bodies/collider_2d.h"

namespace bm {
namespace {

using test::json;

class ActivateBoss1Test : public test::BossFixture {
protected:
    void SetUp() override {
        json objects = json::array();
        for (const char* id : {"Block", "Slider", "Boss", "Melody", "Laser1", "Laser2", "Laser3", "Laser4"})
            objects.push_back(probed(id));
        objects.push_back(
            {{"name", "Gate"},
             {"components",
              {{{"type", "BoxCollider2D"}, {"fields", {{"isTrigger", true}, {"size", {2, 4}}}}},
               {{"type", "ActivateBoss1"},
                {"fields",
                 {{"BossBlock", {{"ref", "Block"}}},
                  {"BossSlider", {{"ref", "Slider"}}},
                  {"Boss", {{"ref", "Boss"}}},
                  {"BossMelody", {{"ref", "Melody"}}},
                  {"LineLaser1", {{"ref", "Laser1"}}},
                  {"LineLaser2", {{"ref", "Laser2"}}},
                  {"LineLaser3", {{"ref", "Laser3"}}},
                  {"LineLaser4", {{"ref", "Laser4"}}}}}}}}});
        // The two walkers have the same body, collider and start and differ in name and tag, so a
        // different outcome comes down to the tag.
        for (const char* tag : {"Player", "Untagged"})
            objects.push_back({{"name", std::string("Walker") + tag},
                               {"tag", tag},
                               {"position", {-5, 0}},
                               {"components",
                                {{{"type", "Rigidbody2D"}, {"fields", {{"bodyType", "Kinematic"}}}},
                                 {{"type", "BoxCollider2D"}}}}});
        f.load(json{{"objects", objects}}.dump());
        attachLedger();
        f.step();
    }
    // Starting from outside makes a walker that already stands in the gate leave it first, so the
    // second move counts as a new entry.
    void walkIn(const std::string& walker) {
        // Two frames of 1/60 s hold at least one physics step of 0.02 s.
        f.find(walker)->transform().setPosition({-5, 0});
        f.step(2);
        f.find(walker)->transform().setPosition({0, 0});
        f.step(2);
    }
};

TEST_F(ActivateBoss1Test, ThePlayerWalkingInSwitchesTheFightOnInOrder) {
    walkIn("WalkerUntagged");
    EXPECT_TRUE(ledger.empty()) << "only the player starts the fight";
    walkIn("WalkerPlayer");
    EXPECT_EQ(ledger, (std::vector<std::string>{"+Melody", "+Block", "+Slider", "+Boss", "+Laser1", "+Laser2",
                                                "+Laser3", "+Laser4"}));
}

TEST_F(ActivateBoss1Test, WalkingInAgainSwitchesOnAgainAndNothingIsSwitchedOff) {
    walkIn("WalkerPlayer");
    any("Block").setActive(false);
    any("Laser3").setActive(false);
    f.find("WalkerPlayer")->transform().setPosition({-5, 0});
    f.step(2);
    ASSERT_EQ(ledger.size(), 10u) << "eight on, then two off";
    ledger.clear();
    walkIn("WalkerPlayer");
    // The six objects still on add no entry, because a probe notes a change of state and not a
    // call; the two that were off come back in the gate's order, Block before Laser3.
    EXPECT_EQ(ledger, (std::vector<std::string>{"+Block", "+Laser3"}));
    for (const char* id : {"Block", "Slider", "Boss", "Melody", "Laser1", "Laser2", "Laser3", "Laser4"})
        EXPECT_TRUE(any(id).activeSelf()) << id;
}

}  // namespace
}  // namespace bm
