/*
 * Moves a player and an untagged ball into three trigger areas and checks what each area sets off:
 * a screen with a sound, a voice clip, or an animator trigger. The constructor registers the clips
 * and the controller, then loads the scene that refers to them by name. Each test places a walker
 * with put(), which also steps the frames in which the entry is noticed, and then reads the
 * screen, the play counts or the animator. The areas differ in what a repeated entry does, so
 * several tests leave and come back.
 */
#include <gtest/gtest.h>

#include "core/animation/animation_types.h"
#include "core/animation/animator.h"
#include "core/animation/animator_controller.h"
#include "core/audio/audio_clip.h"
#include "core/audio/audio_system.h"
#include "dialogue/voice_trigger.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

// Three story triggers side by side along x (ActivateNewDialog at 0, VoiceTrigger at 10,
// ActrivateIntroText at 20) and two walkers: the player (tag "Player") and a ball without it.
class StoryTriggersTest : public ::testing::Test {
protected:
    // Assets come before the scene, since its components name "chime", "narration" and "intro".
    // The controller has a single state and no transitions, so nothing uses up textIntro2 and a
    // test can still read it frames after it was fired.
    StoryTriggersTest() {
        for (const char* clip : {"chime", "narration"})
            f.engine().assets().add<AudioClip>(clip, std::make_shared<const AudioClip>(clip, std::vector<float>(441, 0.0f)));
        LoadContext ctx{f.engine().assets(), "intro.json", "", "", {}};
        f.engine().assets().add<AnimatorController>(
            "intro", AnimatorController::parse(nlohmann::json::parse(R"({"parameters": [{"name": "textIntro2", "type": "trigger"}],
                "states": [{"name": "idle"}]})"), ctx, "intro", stateHooks(f.engine()), f.engine().types()));
        f.load(R"({"objects": [
          {"id": "screen", "name": "Screen", "active": false},
          {"id": "dialog", "name": "DialogArea", "components": [
             {"type": "BoxCollider2D", "fields": {"isTrigger": true, "size": [2, 2]}},
             {"type": "AudioSource", "fields": {"clip": "chime"}},
             {"type": "ActivateNewDialog", "fields": {"dialogueScreen": {"ref": "screen"}, "dialogueOpenSound": {"ref": "dialog"}}}]},
          {"id": "voice", "name": "VoiceArea", "position": [10, 0], "components": [
             {"type": "BoxCollider2D", "fields": {"isTrigger": true, "size": [2, 2]}},
             {"type": "AudioSource", "fields": {"clip": "narration"}},
             {"type": "VoiceTrigger", "fields": {"soundToPlay": {"ref": "voice"}}}]},
          {"id": "intro", "name": "IntroArea", "position": [20, 0], "components": [
             {"type": "BoxCollider2D", "fields": {"isTrigger": true, "size": [2, 2]}},
             {"type": "Animator", "fields": {"controller": "intro"}},
             {"type": "ActrivateIntroText", "fields": {"anim": {"ref": "intro"}}}]},
          {"name": "Player", "tag": "Player", "position": [-5, 0], "components": [
             {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}}, {"type": "BoxCollider2D"}]},
          {"name": "Ball", "position": [-5, 5], "components": [
             {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}}, {"type": "BoxCollider2D"}]}
        ]})");
        f.step();
    }
    // The walker jumps to the spot and does not cross the areas in between. Each area reaches 1 to
    // either side of its centre, so x = -5, 5 and 15 are resting places outside all three. Moving
    // in and out without the frames here could hide an entry.
    void put(const char* who, float x, float y = 0.0f) {
        f.find(who)->transform().setPosition({x, y});
        f.step(3);
    }
    int plays(const char* clip) { return f.engine().system<AudioSystem>()->playCount(clip); }
    GameObject& screen() {
        // Walks the whole object list because the screen starts inactive and must be reachable in
        // that state too. Entries can be null, hence the check before the name is read.
        for (GameObject* o : f.engine().graph().objects())
            if (o && o->name == "Screen") return *o;
        throw std::runtime_error("no screen");
    }
    Animator& intro() { return *f.find("IntroArea")->getComponent<Animator>(); }
    test::SceneFixture f;
};

TEST_F(StoryTriggersTest, OnlyAColliderTaggedPlayerSetsThemOff) {
    // The ball visits the same three centres as the player does in the other tests and has the
    // same kinds of components, so the missing tag is what makes the difference.
    put("Ball", 0.0f);
    put("Ball", 10.0f);
    put("Ball", 20.0f);
    EXPECT_FALSE(screen().activeSelf());
    // Counts cannot be negative, so a sum of 0 means that neither clip was played.
    EXPECT_EQ(plays("chime") + plays("narration"), 0);
    EXPECT_FALSE(intro().GetTrigger("textIntro2"));
}

TEST_F(StoryTriggersTest, TheScreenOpensOnEveryEntryAndItsSoundStartsOverEachTime) {
    put("Player", 0.0f);
    EXPECT_TRUE(screen().activeSelf());
    EXPECT_EQ(plays("chime"), 1);
    // Hides the screen by hand while the player is still inside. Without this, the second check
    // would pass on the screen left open by the first entry.
    screen().setActive(false);
    put("Player", -5.0f);
    put("Player", 0.0f);
    EXPECT_TRUE(screen().activeSelf()) << "shown again after something hid it";
    EXPECT_EQ(plays("chime"), 2);
}

TEST_F(StoryTriggersTest, TheVoicePlaysOnlyOnTheFirstEntryUntilTheSceneIsLoadedAgain) {
    // Three entries, at x = 10, each followed by an exit to x = 5, must still give one play;
    // hasPlayed is what remembers the first.
    for (int pass = 0; pass < 3; ++pass) {
        put("Player", 10.0f);
        put("Player", 5.0f);
    }
    EXPECT_EQ(plays("narration"), 1);
    EXPECT_TRUE(f.find("VoiceArea")->getComponent<VoiceTrigger>()->hasPlayed);
}

TEST_F(StoryTriggersTest, TheIntroTextIsFiredOnEveryEntry) {
    put("Player", 20.0f);
    EXPECT_TRUE(intro().GetTrigger("textIntro2"));
    // Nothing else clears the trigger in this scene. Without the reset, the last check would read
    // the value left by the first entry and prove nothing about the second.
    intro().ResetTrigger("textIntro2");
    put("Player", 15.0f);
    put("Player", 20.0f);
    EXPECT_TRUE(intro().GetTrigger("textIntro2"));
}

}  // namespace
}  // namespace bm
