/*
 * Checks a music zone that fades its AudioSource in while the player is inside and out again after
 * the player leaves. `load` puts one zone into the shared level, `putPlayer` moves the player in
 * or out, and the tests follow `triggered`, the volume and whether the source plays. The zone
 * ignores the player for its first four seconds, so tests that depend on entering or leaving wait
 * that long first.
 */
#include "scenery/audio_trigger.h"

#include <gtest/gtest.h>

#include "core/audio/audio_source.h"
#include "state/game_manager.h"
#include "state/hud.h"
#include "world/world_scene.h"

namespace bm {
namespace {

using nlohmann::json;

// The zone covers x from 18 to 22 and y from 0 to 4, so a player at rest height is inside at x =
// 20 and well outside at x = 0.
class AudioTriggerTest : public test::WorldScene {
protected:
    // A zone 4 x 4 around x = 20, its collider authored off as zones are.
    void load(json fields, Vec2 playerAt = {0, kRestY}) {
        json base = {{"sound", "music"}, {"fadeSpeed", 0.5}, {"maxVolume", 1.0}, {"loop", true}};
        // The caller's fields win over the defaults, and empty ones leave the defaults as they
        // are.
        for (auto& [k, v] : fields.items()) base[k] = v;
        json zone = {{"id", "Zone"},
                     {"name", "Zone"},
                     {"position", {20, 2}},
                     {"components",
                      {{{"type", "AudioSource"}},
                       {{"type", "BoxCollider2D"}, {"enabled", false}, {"fields", {{"size", {4, 4}}, {"isTrigger", true}}}},
                       {{"type", "AudioTrigger"}, {"fields", base}}}}};
        loadLevel({}, json::array({zone}), playerAt);
    }
    AudioTrigger& zone() { return *f.find("Zone")->getComponent<AudioTrigger>(); }
    AudioSource& source() { return *f.find("Zone")->getComponent<AudioSource>(); }
    // Places the player directly, without walking. Three frames last 0.05 s, enough for at least
    // two physics steps of 0.02 s to notice the new place.
    void putPlayer(float x) {
        player().transform().setPosition({x, kRestY});
        f.step(3);
    }
    // Seconds until the volume reaches `target` (from below or above), at most `limit`.
    float secondsUntil(float target, bool rising, float limit = 5.0f) {
        // Steps the game while it counts, assuming frames of 1/60 s. If the target is never
        // reached it returns about `limit`, so the caller's comparison fails instead of hanging.
        float t = 0.0f;
        while (t < limit && (rising ? source().volume() < target : source().volume() > target)) {
            f.step();
            t += 1.0f / 60.0f;
        }
        return t;
    }
};

TEST_F(AudioTriggerTest, TheZoneIsBlindForFourSecondsThenFadesInAndOutAtItsSpeed) {
    load({}, {20, kRestY});
    f.stepSeconds(3.8f);
    EXPECT_FALSE(zone().triggered) << "the player stood inside from the start";
    EXPECT_FALSE(source().isPlaying());
    EXPECT_EQ(source().volume(), 0.0f);
    // Allows up to half a second more, so the zone has to wake about 4.3 s after loading at the
    // latest.
    for (int frame = 0; frame < 30 && !zone().triggered; ++frame) f.step();
    ASSERT_TRUE(zone().triggered);
    EXPECT_TRUE(source().isPlaying());
    EXPECT_NEAR(secondsUntil(1.0f, true), 2.0f, 0.1f) << "0 to 1 at 0.5 per second";
    putPlayer(0);
    EXPECT_FALSE(zone().triggered);
    // The fade already ran during the three frames inside `putPlayer`, so their 0.05 s are added
    // back.
    EXPECT_NEAR(secondsUntil(0.0f, false) + 0.05f, 2.0f, 0.1f) << "and back down";
    f.step(2);
    EXPECT_FALSE(source().isPlaying()) << "stopped once silent";
}

TEST_F(AudioTriggerTest, AutoPlayPlaysFromTheFirstFrameWhateverThePlayerDoes) {
    load({{"autoPlay", true}, {"maxVolume", 0.6}});
    EXPECT_TRUE(source().isPlaying());
    f.stepSeconds(3.0f);
    // At 0.5 per second 0.6 is reached after 1.2 s, well within the 3 s. The last step may
    // overshoot by 0.5 / 60.
    EXPECT_NEAR(source().volume(), 0.6f, 0.5f / 60.0f + 1e-4f) << "stops rising at maxVolume, within one step";
    putPlayer(20);
    // By now the four blind seconds are over, so the zone could notice the player leaving.
    f.stepSeconds(5.0f);
    putPlayer(0);
    f.stepSeconds(2.0f);
    EXPECT_NEAR(source().volume(), 0.6f, 0.01f) << "never fades out";
}

TEST_F(AudioTriggerTest, LoweringMaxVolumeFreezesTheVolumeWhereItIs) {
    load({}, {20, kRestY});
    // About 4.2 s to wake up and one more second of fading leave the volume between 0 and 1, where
    // both a rise and a fall would show.
    f.stepSeconds(4.2f + 1.0f);
    float now = source().volume();
    ASSERT_GT(now, 0.3f);
    zone().maxVolume = 0.0f;  // what FadeOutMusic does
    f.stepSeconds(1.0f);
    EXPECT_FLOAT_EQ(source().volume(), now);
    EXPECT_TRUE(source().isPlaying());
}

TEST_F(AudioTriggerTest, ATitleZoneShowsTheTitleAgainOnEveryEntry) {
    load({{"controlsTitle", true}}, {0, kRestY});
    f.stepSeconds(4.1f);
    Animator& hud = hudAnimator();
    EXPECT_FALSE(hud.GetBool("showTitle"));
    putPlayer(20);
    EXPECT_TRUE(hud.GetBool("showTitle"));
    hud.SetBool("showTitle", false);  // as the HUD's title animation does when it is done
    f.step(10);
    EXPECT_FALSE(hud.GetBool("showTitle")) << "once per entry";
    // Leaving first is what arms the title again; staying inside did not bring it back.
    putPlayer(0);
    putPlayer(20);
    EXPECT_TRUE(hud.GetBool("showTitle"));
}

TEST_F(AudioTriggerTest, ADeadPlayerSilencesTheZoneAndItRestartsAtTheSameVolume) {
    load({}, {20, kRestY});
    // Roughly one second of fading, so the volume is still partial and a reset to 0 or a jump to
    // full would be seen.
    f.stepSeconds(5.0f);
    float volume = source().volume();
    ASSERT_TRUE(source().isPlaying());
    player().dead = true;
    f.step(30);
    EXPECT_FALSE(source().isPlaying());
    EXPECT_FLOAT_EQ(source().volume(), volume) << "the volume stays while dead";
    player().dead = false;
    f.step();
    EXPECT_TRUE(source().isPlaying());
    // One play from entering the zone and at least one more from the restart.
    EXPECT_GE(playCount("music"), 2) << "started over from the beginning";
}

TEST_F(AudioTriggerTest, TheGameManagerReachesItsMusicZoneDirectly) {
    load({});
    // The reference leads to the zone's own component and not to a copy, so a write through the
    // game manager shows up in `zone()`.
    gameManager().gameMusic = Ref<AudioTrigger>(&zone());
    gameManager().gameMusic->maxVolume = 0.25f;
    EXPECT_EQ(zone().maxVolume, 0.25f);
}

}  // namespace
}  // namespace bm
