/*
 * Invokes operations by name on a relay object and checks what they change on the player, sounds,
 * particles, another object's animator, the camera, the time scale and the active scene. SetUp
 * builds the level from JSON, where objects refer to each other by id, and then gives the game
 * manager its music zone. Calls go through the type registry instead of the component's methods,
 * so the operation names are tested along with their effects.
 */
#include "player/animator_functions.h"

#include <gtest/gtest.h>

#include <fstream>

#include "player_scene.h"
#include "scenery/audio_trigger.h"

namespace bm {
namespace {

using test::json;

// A relay on its own object (a cutscene prop) with a sound source, an effect and another controller.
class AnimatorFunctionsTest : public test::PlayerScene {
protected:
    void SetUp() override {
        // With playOnAwake off and an emission rate of 0, the 5 particles counted later can only
        // come from EmitParticles.
        json relay = {{"id", "relay"},
                      {"name", "Relay"},
                      {"components",
                       {{{"type", "AudioSource"}},
                        {{"type", "ParticleSystem"}, {"fields", {{"playOnAwake", false}, {"emissionRate", 0}}}},
                        {{"type", "AnimatorFunctions"},
                         {"fields",
                          {{"audioSource", {{"ref", "relay"}}},
                           {"particleSystem", {{"ref", "relay"}}},
                           {"setBoolInController", {{"ref", "door"}}}}}}}}};
        json door = {{"id", "door"},
                     {"name", "Door"},
                     {"components", {{{"type", "Animator"}, {"fields", {{"controller", "spongeController"}}}}}}};
        json music = {{"id", "music"},
                      {"name", "Music"},
                      {"components",
                       {{{"type", "AudioSource"}}, {{"type", "AudioTrigger"}, {"fields", {{"maxVolume", 1.0}}}}}}};
        loadLevel({}, json::array({relay, door, music}));
        // This must follow loadLevel, which creates the Music object; FadeOutMusic reaches the
        // zone through this reference.
        gameManager().gameMusic = Ref<AudioTrigger>(f.find("Music")->getComponent<AudioTrigger>());
    }
    // The result is invoke's own; the freeze test expects 1 from it, with one AnimatorFunctions on
    // Relay.
    int call(const std::string& operation, const Arg& arg = {}) {
        return f.engine().types().invoke(*f.find("Relay"), operation, arg);
    }
};

TEST_F(AnimatorFunctionsTest, ThePlayerEventsFreezeHideAndLaunchThePlayer) {
    ASSERT_EQ(call("FreezePlayer", true), 1);
    EXPECT_TRUE(player().frozen);
    call("FreezePlayer", false);
    EXPECT_FALSE(player().frozen);
    call("HidePlayer", true);
    EXPECT_TRUE(player().frozen);
    // find gives nullptr while Graphic is hidden, so it serves as the visibility check.
    EXPECT_EQ(f.find("Graphic"), nullptr);
    call("HidePlayer", false);
    EXPECT_NE(f.find("Graphic"), nullptr);
    call("JumpPlayer", 1.4f);
    // The argument scales kJumpPower; it is not a speed itself.
    EXPECT_FLOAT_EQ(player().velocity.y, 1.4f * kJumpPower);
}

TEST_F(AnimatorFunctionsTest, SoundsParticlesAndControllerBools) {
    call("PlaySound", std::string("relaySound"));
    auto played = plays("relaySound");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].source, "Relay");
    EXPECT_TRUE(played[0].oneShot);
    // An unknown clip is a content fault: reported, nothing plays.
    call("PlaySound", std::string("noSuchClip"));
    EXPECT_TRUE(f.log().contains("noSuchClip"));

    call("EmitParticles", 5);
    EXPECT_EQ(emitted("Relay"), 5);

    Animator& door = *f.find("Door")->getComponent<Animator>();
    call("SetAnimBoolToTrue", std::string("sponge"));
    EXPECT_TRUE(door.GetBool("sponge"));
    call("SetAnimBoolToFalse", std::string("sponge"));
    EXPECT_FALSE(door.GetBool("sponge"));
}

TEST_F(AnimatorFunctionsTest, ScreenShakeShakesThePlayersCameraForLengthOne) {
    call("ScreenShake", 50.0f);
    EXPECT_EQ(rig().noise.frequencyGain, 50.0f);
    // The call passes just the gain of 50, so the length of 1 comes from the operation.
    EXPECT_EQ(player().cameraEffects->shakeLength, 1.0f);
}

TEST_F(AnimatorFunctionsTest, TimeScaleZeroStopsSimulatedTimeAndTheShakeUntilSetAgain) {
    call("ScreenShake", 50.0f);
    call("SetTimeScale", 0.0f);
    double t = f.engine().clock().preciseTime();
    f.step(10);
    // Ten frames at scale 0 add no simulated time, and the shake decays by simulated time, so both
    // values must be exactly unchanged.
    EXPECT_EQ(f.engine().clock().preciseTime(), t);
    EXPECT_EQ(rig().noise.frequencyGain, 50.0f);
    call("SetTimeScaleTo", 0.5f);
    EXPECT_FLOAT_EQ(timeScale(), 0.5f);
    f.step();
    EXPECT_LT(rig().noise.frequencyGain, 50.0f);
}

TEST_F(AnimatorFunctionsTest, ANegativeTimeScaleIsRefusedInOneLineAndTheGameRunsOn) {
    for (const char* operation : {"SetTimeScale", "SetTimeScaleTo"}) {
        call("SetTimeScale", 0.5f);
        // Clearing after the 0.5 is set leaves the log with just the lines of the refused call;
        // 0.5 differs from the normal scale of 1, so a reset to 1 would show too.
        f.log().clear();
        call(operation, -1.0f);
        EXPECT_FLOAT_EQ(timeScale(), 0.5f) << operation;
        ASSERT_EQ(f.log().entries().size(), 1u) << operation;
        EXPECT_NE(f.log().entries()[0].text.find("time scale -1"), std::string::npos) << f.log().entries()[0].text;
        double t = f.engine().clock().preciseTime();
        f.step();
        EXPECT_GT(f.engine().clock().preciseTime(), t) << "simulated time still runs";
    }
}

TEST_F(AnimatorFunctionsTest, FadeOutMusicStopsTheMusicZoneFromRising) {
    call("FadeOutMusic");
    EXPECT_EQ(f.find("Music")->getComponent<AudioTrigger>()->maxVolume, 0.0f);
    // A level without its music zone authored is a content fault, reported and survived.
    gameManager().gameMusic = Ref<AudioTrigger>();
    call("FadeOutMusic");
    EXPECT_TRUE(f.log().contains("FadeOutMusic"));
}

TEST_F(AnimatorFunctionsTest, LoadSceneLoadsAKnownSceneAndNothingForAnUnknownName) {
    auto file = f.dataDir() / "Elsewhere.json";
    // The temporary stream closes at the end of this statement, so the file is fully written
    // before anything loads it.
    std::ofstream(file) << R"({"objects": [{"name": "Marker"}]})";
    f.engine().scenes().buildList().add("Elsewhere", file);
    std::string before = f.engine().scenes().activeSceneName();
    call("LoadScene", std::string("Nowhere"));
    // The step gives a requested load the chance to happen; without it an unchanged scene would
    // prove nothing.
    f.step();
    EXPECT_EQ(f.engine().scenes().activeSceneName(), before);
    EXPECT_NE(f.find("Player"), nullptr);
    call("LoadScene", std::string("Elsewhere"));
    f.step();
    EXPECT_EQ(f.engine().scenes().activeSceneName(), "Elsewhere");
    EXPECT_NE(f.find("Marker"), nullptr);
    EXPECT_EQ(f.find("Player"), nullptr);
}

}  // namespace
}  // namespace bm
