#include <set>

#include "scenes/sandbox_fixture.h"

namespace bm {
namespace {

using test::SandboxTest;

// What the other behaviours look the level's singletons up by.
TEST_F(SandboxTest, TheLevelNamesAndTagsItsPlayerAndGivesTheManagerItsSharedSource) {
    EXPECT_EQ(f.engine().scenes().activeSceneName(), "Sandbox");
    EXPECT_EQ(f.engine().graph().findWithTag("Player"), &player().gameObject());
    EXPECT_EQ(player().gameObject().name, "Player");
    GameManager& manager = *GameManager::Instance(f.engine());
    ASSERT_TRUE(manager.audioSource);
    EXPECT_EQ(&manager.audioSource->gameObject(), &manager.gameObject());
    EXPECT_EQ(hud().hearts.size(), static_cast<size_t>(player().maxHealth)) << "one heart per health point";
}

// Every clip of the player and of the HUD plays here, with its events and tracks: a name
// the content gets wrong (an operation, a parameter, a child, a field) leaves a warning.
TEST_F(SandboxTest, APlaythroughOfEveryFeatureLeavesTheLogClean) {
    std::set<std::string> playerStates, hudStates;
    auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            f.step();
            playerStates.insert(animator().currentStateName());
            hudStates.insert(hudAnimator().currentStateName());
        }
    };
    waitOutRecovery();
    f.script(
        "1 axis Horizontal 1\n"
        "40 tap Space\n"       // jump while running
        "100 tap Delete\n"     // punch on landing
        "140 button 1 down\n"  // flamethrower
        "200 button 1 up\n"
        "200 axis Horizontal 0\n");
    play(220);
    player().FlashEffect();
    play(30);
    player().GetHurt(1, 1);
    player().coins += 2;
    play(90);
    f.script(
        "1 tap Space\n"
        "10 axis Vertical -1\n"  // down in the air, then the pound
        "15 tap Delete\n"
        "70 axis Vertical 0\n");
    play(80);
    // Plain ground does not end a pound; a monster would, so stand in for one.
    player().PoundEffect();
    play(120);
    f.script("1 tap Escape");
    play(10);
    EXPECT_EQ(playerStates, (std::set<std::string>{"idle", "run", "jump", "fall", "land", "punch", "shooting", "flash",
                                                   "hurt", "pound"}));
    EXPECT_EQ(hudStates, (std::set<std::string>{"idle", "hurt", "gem"}));
    EXPECT_EQ(logProblems(), "");
}

}  // namespace
}  // namespace bm
