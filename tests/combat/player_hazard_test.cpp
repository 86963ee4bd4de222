/*
 * Drives a simulated level through touches with trigger hazards and hits from laser beams, then
 * checks what they cost in health, sound, camera shake and death. A test loads a level first, then
 * moves the player or lets the beams run, and reads the outcome after stepping time, since
 * contacts and hit intervals are worked out during steps. The laser tests reuse the same scene
 * helpers, but add the damaging component to the player by hand once the lasers exist.
 */
#include <gtest/gtest.h>

#include "combat/laser_damager_on_player.h"
#include "combat_scene.h"
#include "core/bodies/box_collider_2d.h"
#include "core/bodies/line_laser.h"

namespace bm {
namespace {

using test::json;

// Hazards sit to the right of the player; moving the player into one and out again is one entry.
class PlayerHazardTest : public test::CombatScene {
protected:
    // Registered in the constructor, before a level is loaded, because the audio sources in the
    // levels refer to these clips by name.
    PlayerHazardTest() {
        for (const char* name : {"spikeVoice", "pitVoice", "laserVoice"}) addClip(name);
    }
    static json voice(const std::string& id, const std::string& clip) {
        return {{"id", id}, {"name", id}, {"components", {{{"type", "AudioSource"}, {"fields", {{"clip", clip}}}}}}};
    }
    // Leaves the player at the given place for 0.06 s and then at the rest position for another
    // 0.06 s. The second half matters: without it a repeated call would find the player still
    // inside the trigger, and no new entry would begin.
    void enter(Vec2 at) {
        f.find("Player")->transform().setPosition(at);
        f.stepSeconds(0.06f);
        f.find("Player")->transform().setPosition({0, kRestY});
        f.stepSeconds(0.06f);
    }
    void loadSpikes() {
        // The trigger refers by id to a voice and a particle object that come after it in the
        // array, so all three have to be loaded together.
        json spikes = triggerWith("Spikes", {5, 1}, {1, 1}, "TouchDamage",
                                  {{"HurtVoice", {{"ref", "spikeVoiceSrc"}}}, {"hurtParticles", {{"ref", "spikeFx"}}}});
        loadLevel(json::object(), json::array({spikes, voice("spikeVoiceSrc", "spikeVoice"), particles("spikeFx")}));
    }
};

TEST_F(PlayerHazardTest, SpikesTakeAHeartOnEveryEntryIgnoringTheRecoveryWindow) {
    loadSpikes();
    enter({5, 1});
    EXPECT_EQ(player().health, 2) << "even in the level's first second";
    EXPECT_TRUE(animator().GetTrigger("hurt"));
    EXPECT_GT(rig().noise.frequencyGain, 20.0f) << "a shake of 100, dying down";
    EXPECT_EQ(playCount("spikeVoice"), 1);
    EXPECT_TRUE(f.find("spikeFx")->getComponent<ParticleSystem>()->isPlaying);
    // Comes about 0.12 s after the first entry, yet costs a heart again: 3 goes to 2 and then to
    // 1.
    enter({5, 1});
    EXPECT_EQ(player().health, 1);
}

TEST_F(PlayerHazardTest, TheTouchThatTakesTheLastHeartLeavesThePlayerAliveAndTheNextKillsWithoutHurting) {
    loadSpikes();
    player().health = 1;
    enter({5, 1});
    EXPECT_EQ(player().health, 0);
    // A touch that still finds a heart takes it and does no more, so 1 goes to 0 and the player
    // lives. The next touch finds 0 and kills, and health stays at 0 rather than going to -1.
    EXPECT_FALSE(player().dead);
    // Counted after the first touch, which plays the voice itself, so a difference later could
    // come only from the killing one.
    const int voices = playCount("spikeVoice");
    enter({5, 1});
    EXPECT_TRUE(player().dead);
    EXPECT_EQ(player().health, 0);
    EXPECT_EQ(playCount("spikeVoice"), voices) << "no hurt effects on the killing touch";
    EXPECT_FLOAT_EQ(timeScale(), 0.6f);
}

TEST_F(PlayerHazardTest, APitKillsAFullHealthPlayerAndTheSequenceEndsEvenIfThePitGoes) {
    json pit = triggerWith("Pit", {5, 1}, {1, 1}, "TouchDamageBomb", {{"HurtVoice", {{"ref", "pitVoiceSrc"}}}});
    loadLevel(json::object(), json::array({pit, voice("pitVoiceSrc", "pitVoice")}));
    enter({5, 1});
    EXPECT_TRUE(player().dead);
    // The pit kills without taking hearts, so the full 3 remain on a dead player.
    EXPECT_EQ(player().health, 3);
    EXPECT_EQ(playCount("pitVoice"), 1);
    EXPECT_EQ(playCount("deathSound"), 1);
    // Removing the pit while time is still slowed shows that the sequence does not depend on the
    // object that started it.
    f.engine().destroy(*f.find("Pit"));
    f.stepSeconds(9.0f);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f) << "the death routine runs on the player";
    EXPECT_EQ(gameManager().hud->loadSceneName, f.engine().scenes().activeSceneName());
}

class LaserTest : public PlayerHazardTest {
protected:
    // Both lasers stand 5 units to the left of the player with a hit interval of 0.2 s. The flag
    // decides whether the second is already active when the damager is added.
    void loadLasers(bool secondActive) {
        json laserA = {{"id", "laserA"},
                       {"name", "LaserA"},
                       {"position", {-5, 1}},
                       {"components", {{{"type", "LineLaser"}, {"fields", {{"hitInterval", 0.2}}}}}}};
        json laserB = {{"id", "laserB"},
                       {"name", "LaserB"},
                       {"active", secondActive},
                       {"position", {-5, 1.2}},
                       {"components", {{{"type", "LineLaser"}, {"fields", {{"hitInterval", 0.2}}}}}}};
        // Has to be queued before loadLevel, which builds the player together with its children.
        extraPlayerChildren.push_back(voice("laserVoiceSrc", "laserVoice"));
        loadLevel(json::object(), json::array({laserA, laserB}));
        auto& player = *f.find("Player");
        // Added after the level is loaded, so that the lasers are there to be found. The voice is
        // set before the step below runs the component for the first time.
        auto& damager = player.addComponent<LaserDamagerOnPlayer>();
        damager.HurtVoice = Ref<AudioSource>(f.find("laserVoiceSrc")->getComponent<AudioSource>());
        f.step();
    }
    // Uses anyNamed because the tests also ask for LaserB while it is inactive.
    LineLaser& laser(const char* name) { return *anyNamed(name)->getComponent<LineLaser>(); }
};

TEST_F(LaserTest, LasersActiveAtCreationAreSwitchedOnAndEachHitTakesAHeart) {
    loadLasers(false);
    EXPECT_TRUE(laser("LaserA").isOn());
    anyNamed("LaserB")->setActive(true);
    // With an interval of 0.2 s, 0.3 s has room for a hit at the start and one at 0.2 s, but not
    // for the third at 0.4 s: 3 hearts go to 1.
    f.stepSeconds(0.3f);
    EXPECT_FALSE(laser("LaserB").isOn()) << "a laser inactive when the player was made is never found";
    EXPECT_EQ(player().health, 1) << "two hits 0.2 s apart";
    EXPECT_EQ(playCount("laserVoice"), 2);
}

// A laser that comes on after the player was made (with a boss fight) is listened to from then on.
TEST_F(LaserTest, ALaserThatComesOnLaterHurtsAndGoesOffWithTheLastHeart) {
    loadLasers(false);
    laser("LaserA").TurnOff();  // so only LaserB's beam counts below
    // Activating the object alone leaves a laser off, as the test above shows, so it is turned on
    // explicitly, here even before it becomes active.
    laser("LaserB").TurnOn();
    anyNamed("LaserB")->setActive(true);
    f.stepSeconds(0.05f);
    EXPECT_EQ(player().health, 2) << "the beam of the laser that came on";
    auto& damager = *f.find("Player")->getComponent<LaserDamagerOnPlayer>();
    EXPECT_EQ(damager.allLasersInScene.size(), 2u);
    player().health = 1;
    // Longer than one interval of 0.2 s, so one more hit is certain to land and take the last
    // heart.
    f.stepSeconds(0.25f);
    EXPECT_TRUE(player().dead);
    EXPECT_FALSE(laser("LaserB").isOn()) << "switched off with the others";
}

TEST_F(LaserTest, TheHitThatTakesTheLastHeartKillsAndSwitchesEveryLaserOffThenStillHurts) {
    loadLasers(true);
    player().health = 1;
    f.stepSeconds(0.05f);
    EXPECT_EQ(player().health, 0);
    EXPECT_TRUE(player().dead);
    EXPECT_FALSE(laser("LaserA").isOn());
    EXPECT_FALSE(laser("LaserB").isOn());
    // Unlike the killing touch of the spikes, the killing laser hit still sets off the hurt
    // effects.
    EXPECT_TRUE(animator().GetTrigger("hurt"));
    EXPECT_EQ(player().cameraEffects->shakeLength, 1.0f);
    // Two beams are on at the start, so the exact number of hits is left open.
    EXPECT_GE(playCount("laserVoice"), 1);
}

TEST_F(LaserTest, AHitOnAnythingElseChangesNothing) {
    loadLasers(false);
    // Lifts the player above the beam at height 1, while the blocker at x = -2 stands in its way.
    // Half a second covers more than two hit intervals.
    f.find("Player")->transform().setPosition({0, 5});
    f.engine().createObject("Blocker").addComponent<BoxCollider2D>();
    f.find("Blocker")->transform().setPosition({-2, 1});
    f.stepSeconds(0.5f);
    EXPECT_EQ(player().health, 3);
    EXPECT_EQ(playCount("laserVoice"), 0);
}

}  // namespace
}  // namespace bm
