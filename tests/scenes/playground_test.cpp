// The Playground scene from the real content: one of every world object, puzzle
// and scenery piece, played headless with scripted input.
#include <gtest/gtest.h>

#include "core/render/sprite_renderer.h"
#include "scenery/audio_trigger.h"
#include "scenes/sandbox_fixture.h"
#include "world/elevator.h"
#include "world/key_pad_script.h"
#include "world/key_pad_script2.h"
#include "world/password_door_script.h"
#include "world/password_door_script2.h"
#include "world/trampoline.h"

namespace bm {
namespace {

// Loads the Playground scene afresh for each test, plays it with scripted input and judges the
// outcome from object state, animator flags and counts of the sounds heard. A typical test places
// the player beside one contraption, feeds a key, axis or pointer script, then steps enough frames
// for it to take effect. Pointer presses go to computed screen points, so the helpers must agree
// with where the scene lays out its keypad and piano. Whether an object shows is read through its
// whole chain of parents, not from its own switch alone.
class PlaygroundTest : public test::SandboxTest {
protected:
    // Height of the floor's surface, as standAt takes it. The player's own position rests
    // kStandOffset higher.
    static constexpr float kGround = 2.0f;
    // Half of the 1200 × 575 canvas. The panel buttons are measured from here, in pixels with y
    // down.
    static constexpr Vec2 kScreenCentre{600, 287.5f};

    void SetUp() override {
        // Both flags are static, so they outlive the scene and the fixture. They are cleared
        // before the load so that the scene starts with its doors locked.
        PasswordDoorScript::isPasswordDoorUnlocked = false;
        PasswordDoorScript2::isPasswordDoorUnlocked = false;
        std::string error;
        ASSERT_TRUE(f.engine().scenes().loadNow("Playground", error)) << error;
        f.step();
    }
    void TearDown() override {
        // Cleared again because several tests leave a flag set, and a later test in the same
        // process would inherit it.
        PasswordDoorScript::isPasswordDoorUnlocked = false;
        PasswordDoorScript2::isPasswordDoorUnlocked = false;
    }
    void tap(const std::string& key) {
        f.script("1 tap " + key);
        f.step(3);
    }
    // A pointer press and release at a screen point, as a mouse click or a tap on the glass.
    void click(Vec2 at) {
        f.script("1 pointer " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n1 button 0 down\n2 button 0 up");
        f.step(3);
    }
    // The screen point of a keypad letter: nine to a row, 80 pixels apart.
    static Vec2 letterKey(char letter) {
        // Capital letters only. O is 14, so column 5 of row 1: x = 600 - 320 + 400 = 680, y =
        // 287.5 - 30 + 80 = 337.5.
        int i = letter - 'A';
        return {kScreenCentre.x - 320 + 80 * (i % 9), kScreenCentre.y - 30 + 80 * (i / 9)};
    }
    static Vec2 pianoKey(char note) {
        // The keys run from C, not A, so the place in this string gives the column. A is 5: x =
        // 600 - 270 + 450 = 780. The note must be one of the seven, as the result of find is used
        // unchecked.
        int i = static_cast<int>(std::string("CDEFGAB").find(note));
        return {kScreenCentre.x - 270 + 90 * i, kScreenCentre.y + 40};
    }
    // The name must exist in the scene, since the result is not checked for null.
    Vec2 at(const std::string& name) { return anyObject(name)->transform().position(); }
    // False both for an inactive object and for a name that is not there, so a false result alone
    // does not prove that the object exists.
    bool shown(const std::string& name) {
        GameObject* o = anyObject(name);
        return o && o->activeInHierarchy();
    }
};

TEST_F(PlaygroundTest, RunsCleanAndItsZonesPlayTheVillageTuneTheAmbienceAndTheTitle) {
    f.stepSeconds(5.0f);
    EXPECT_EQ(logProblems(), "");
    AudioTrigger& music = *GameManager::Instance(f.engine())->gameMusic;
    AudioTrigger& ambience = *GameManager::Instance(f.engine())->gameAmbience;
    EXPECT_TRUE(music.triggered) << "the player starts inside the village zone";
    EXPECT_TRUE(music.audioSource->isPlaying());
    EXPECT_TRUE(ambience.audioSource->isPlaying()) << "the ambience plays everywhere";
    // Either sign will do: the animator's flag or the title object being active.
    EXPECT_TRUE(hudAnimator().GetBool("showTitle") || shown("Title")) << "the level title on the first entry";
    EXPECT_EQ(music.audioSource->clip->name(), "music_village");
}

TEST_F(PlaygroundTest, WalkingThroughTheVillageSetsTheSceneryOffAndItsSoundsPlayOnce) {
    // Three passes, right, left and right again, tell sounds that play once from those that play
    // on every entry.
    f.script("1 axis Horizontal 1");
    ASSERT_TRUE(stepUntil([&] { return position().x > 31.0f; }, 400));
    f.script("1 axis Horizontal -1");
    ASSERT_TRUE(stepUntil([&] { return position().x < 12.0f; }, 400));
    f.script("1 axis Horizontal 1");
    ASSERT_TRUE(stepUntil([&] { return position().x > 31.0f; }, 400));
    EXPECT_TRUE(anyObject("Bird")->getComponent<Animator>()->GetBool("flyBird"));
    EXPECT_TRUE(anyObject("Sheep")->getComponent<Animator>()->GetBool("shipRunning"));
    EXPECT_EQ(timesHeard("world_bird_fly"), 1) << "twice past the bird, one flight sound";
    EXPECT_EQ(timesHeard("world_sheep"), 1);
    EXPECT_EQ(timesHeard("world_bottle"), 3) << "the bottle sounds on every entry";
    EXPECT_EQ(timesHeard("world_wisp"), 3);
    EXPECT_EQ(logProblems(), "");
}

TEST_F(PlaygroundTest, ThePlatformCarriesThePlayerUpToTheLedge) {
    GameObject& platform = *anyObject("Platform");
    standAt(platform.transform().position().x, platform.transform().position().y + 0.25f);
    float lowest = 1e9f, highest = 0.0f;
    for (int frame = 0; frame < 240; ++frame) {
        f.step();
        // The platform's top is 0.25 above its position. This is the gap between the player's feet
        // and that top: 0 when standing on it, negative when sunk in.
        lowest = std::min(lowest, position().y - kStandOffset - (platform.transform().position().y + 0.25f));
        // The peak is kept, so the check does not depend on where the platform is at the last
        // frame.
        highest = std::max(highest, position().y);
    }
    EXPECT_GT(lowest, -0.001f) << "never sank into the platform";
    EXPECT_GT(highest, 8.6f + 0.25f + kStandOffset - 0.01f) << "rode all the way up";
}

TEST_F(PlaygroundTest, TheBoatTakesThePlayerAcrossAndLetsGoWhereSheLeavesIt) {
    GameObject& boat = *anyObject("Boat1");
    standAt(boat.transform().position().x, boat.transform().position().y + 0.25f);
    f.step(3);
    // Riding works by parenting: the boat becomes the player's parent while she stands on it.
    ASSERT_EQ(f.find("Player")->parent(), &boat);
    // A constant offset from the boat, while the boat itself moves, shows that she is carried and
    // does not slide.
    float offset = position().x - boat.transform().position().x;
    f.stepSeconds(2.0f);
    EXPECT_NEAR(position().x - boat.transform().position().x, offset, 0.02f) << "moved with the boat";
    EXPECT_GT(boat.transform().position().x, 47.5f);
    player().velocity.y = 12.0f;  // a jump off the boat
    float x = position().x;
    ASSERT_TRUE(stepUntil([&] { return f.find("Player")->parent() == nullptr; }, 30));
    // Losing the parent must keep her world position. Without that she would jump sideways at the
    // moment of release.
    EXPECT_NEAR(position().x, x, 0.1f) << "kept her place on letting go";
    f.stepSeconds(0.3f);
    EXPECT_NEAR(position().x, x, 0.1f) << "and the boat sails on without her";
}

TEST_F(PlaygroundTest, TheLiftIsCalledUpFromItsSwitchAndDownAgainShowingItsLamp) {
    Elevator& lift = *anyObject("Lift")->getComponent<Elevator>();
    SpriteRenderer& lamp = *lift.elevator;
    standAt(at("Lift").x, at("Lift").y + 0.25f);
    EXPECT_EQ(lamp.color, Elevator::kAtEndColour);
    tap("E");
    // The flag is true after the call that sends the lift up and false after the call that brings
    // it down.
    EXPECT_TRUE(lift.iselevatordown);
    f.stepSeconds(0.5f);
    EXPECT_EQ(lamp.color, Elevator::kMovingColour);
    f.stepSeconds(3.0f);
    EXPECT_NEAR(at("Lift").y, 9.75f, 1e-4f);
    EXPECT_EQ(lamp.color, Elevator::kAtEndColour);
    // The lift's top is 0.25 above its position, so 9.75 puts the floor under her at 10.
    EXPECT_NEAR(position().y, 10.0f + kStandOffset, 0.02f) << "rode up on it";
    // Back at the bottom by the switch, a call brings it down.
    standAt(62.6f, kGround);
    tap("E");
    EXPECT_FALSE(lift.iselevatordown);
    f.stepSeconds(3.5f);
    EXPECT_NEAR(at("Lift").y, 2.25f, 1e-4f);
    EXPECT_EQ(timesHeard("world_lift"), 2);
}

TEST_F(PlaygroundTest, TheDoorsTakeThePlayerBetweenTheLedgeAndTheGroundBehindTheFader) {
    standAt(74.0f, 10.0f);
    tap("E");
    EXPECT_NEAR(position().x, 82.0f, 0.05f);
    EXPECT_LT(position().y, 3.0f);
    EXPECT_EQ(f.find("ScreenFader")->getComponent<Animator>()->currentStateName(), "fade");
    standAt(80.0f, kGround);
    tap("E");
    EXPECT_NEAR(position().x, 72.0f, 0.05f);
    EXPECT_GT(position().y, 10.0f);
}

TEST_F(PlaygroundTest, TheTrampolineShowsForThePlayerWithSpringsAndThrowsHerUpToTheShelf) {
    Trampoline& trampoline = *anyObject("Trampoline")->getComponent<Trampoline>();
    EXPECT_FALSE(trampoline.animator->GetBool("appear")) << "far away";
    standAt(87.5f, kGround);
    EXPECT_TRUE(trampoline.animator->GetBool("appear")) << "near, and she carries the springs";
    // Set directly in the air, not with standAt, so that she falls onto the trampoline from above.
    player().transform().setPosition({89.0f, 5.0f});
    float highest = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        f.step();
        highest = std::max(highest, position().y);
    }
    EXPECT_GT(highest, 12.0f) << "above the shelf at 12";
}

TEST_F(PlaygroundTest, TypingTheWordOnTheKeypadWithPointerPressesOpensTheDoor) {
    standAt(96.5f, kGround);
    tap("E");
    ASSERT_TRUE(shown("KeypadPanel"));
    // Each click steps three frames, so one press is released before the next letter begins.
    for (char c : std::string("OMBRA")) click(letterKey(c));
    f.step(2);
    EXPECT_TRUE(PasswordDoorScript::isPasswordDoorUnlocked);
    EXPECT_FALSE(shown("KeypadPanel"));
    EXPECT_FALSE(shown("Locked"));
    EXPECT_TRUE(shown("Unlocked"));
    EXPECT_EQ(timesHeard("world_keypad_click"), 5);
    f.script("1 axis Horizontal 1");
    EXPECT_TRUE(stepUntil([&] { return position().x > 100.0f; }, 120)) << "the way is open";
}

TEST_F(PlaygroundTest, ThePadAndKeysWorkTheKeypadTooAndTheCloseButtonShutsIt) {
    standAt(96.5f, kGround);
    tap("E");
    ASSERT_TRUE(shown("KeypadPanel"));
    // The first lean shows the focus on A and Submit presses it; right steps to B.
    f.script("1 axis HorizontalDirection 1\n2 axis HorizontalDirection 0\n3 tap Submit");
    f.step(4);
    f.script("1 axis HorizontalDirection 1\n2 axis HorizontalDirection 0\n3 tap Submit");
    f.step(4);
    EXPECT_EQ(anyObject("KeypadPanel")->getComponent<KeyPadScript>()->KeyPadTextValue, "AB");
    float x = position().x;
    // With the panel still open, a held walk must not move her.
    f.script("1 axis Horizontal 1");
    f.step(20);
    EXPECT_NEAR(position().x, x, 0.01f) << "the open keypad holds the player";
    click({kScreenCentre.x + 350, kScreenCentre.y - 140});
    EXPECT_FALSE(shown("KeypadPanel"));
    EXPECT_EQ(timesHeard("world_menu_close"), 1);
}

TEST_F(PlaygroundTest, PlayingTheMelodyOnThePianoShowsTheFinalPortal) {
    EXPECT_FALSE(shown("FinalPortal"));
    standAt(131.0f, kGround);
    tap("E");
    ASSERT_TRUE(shown("PianoPanel"));
    // The melody has C, A, G and B twice each, which gives the sound counts checked below.
    for (char note : std::string("CAGBACGB")) click(pianoKey(note));
    f.step(2);
    EXPECT_TRUE(PasswordDoorScript2::isPasswordDoorUnlocked);
    EXPECT_TRUE(shown("FinalPortal"));
    EXPECT_EQ(timesHeard("piano_c"), 2);
    EXPECT_EQ(timesHeard("piano_b"), 2);
    EXPECT_EQ(timesHeard("piano_g"), 2);
}

TEST_F(PlaygroundTest, TheCutterMowsTheTallGrassAndBreaksTheBlocksAndTheArrowDropsTheCoins) {
    // Set by hand so that this test needs no typing on the keypad.
    PasswordDoorScript::isPasswordDoorUnlocked = true;
    standAt(100.5f, kGround);
    f.script("1 axis Horizontal 1");
    ASSERT_TRUE(stepUntil([&] { return position().x > 112.0f; }, 240));
    EXPECT_FALSE(shown("TallGrass0"));
    EXPECT_FALSE(shown("Block0"));
    EXPECT_GE(timesHeard("world_grass_cut"), 4);
    // Gives the arrow time to fly and the coins time to appear after she has passed.
    f.stepSeconds(1.0f);
    EXPECT_TRUE(shown("Coins")) << "walking past the bow shot the target";
    EXPECT_FALSE(shown("Arrow"));
    EXPECT_EQ(timesHeard("world_arrow_hit"), 1);
}

TEST_F(PlaygroundTest, TheForestTuneTakesOverInTheSecondStretch) {
    standAt(120.0f, kGround);
    // Long enough for one tune to fade in and the other to fade out and stop.
    f.stepSeconds(6.0f);
    AudioTrigger& forest = *anyObject("ForestMusic")->getComponent<AudioTrigger>();
    EXPECT_TRUE(forest.triggered);
    EXPECT_GT(forest.audioSource->volume(), 0.5f);
    // The game manager's music is still the village trigger, even with the forest tune playing.
    AudioTrigger& village = *GameManager::Instance(f.engine())->gameMusic;
    EXPECT_FALSE(village.triggered);
    EXPECT_FALSE(village.audioSource->isPlaying()) << "faded out and stopped";
}

}  // namespace
}  // namespace bm
