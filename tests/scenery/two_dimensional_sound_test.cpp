/*
 * Checks a component that sets the volume of its AudioSource from the distance to the player and
 * shifts its pitch once by a random amount. The scene tests place speakers around the player and
 * read the sources back after stepping. The last test needs no level: it loads a bare object and
 * expects the loader to refuse a bad range.
 */
#include "scenery/two_dimensional_sound.h"

#include <gtest/gtest.h>

#include "core/audio/audio_source.h"
#include "world/world_scene.h"

namespace bm {
namespace {

using nlohmann::json;

class TwoDimensionalSoundTest : public test::WorldScene {
protected:
    // Speakers stand at the player's rest height, so the distance is purely horizontal. With a
    // range of 10 the volume is 1 - distance / 10.
    static json speaker(const std::string& name, float x, float pitch = 1.0f) {
        return {{"name", name},
                {"position", {x, kRestY}},
                {"components",
                 {{{"type", "AudioSource"}, {"fields", {{"clip", "ambience"}, {"pitch", pitch}}}},
                  {{"type", "TwoDimensionalSound"}, {"fields", {{"range", 10.0}, {"randomPitchAdder", 0.3}}}}}}};
    }
    float volumeOf(const std::string& name) { return f.find(name)->getComponent<AudioSource>()->volume(); }
};

TEST_F(TwoDimensionalSoundTest, TheVolumeFallsOffLinearlyToSilenceAtTheRange) {
    // The player is at x = 0. Half, at distance 5, gets 1 - 5 / 10 = 0.5; Beyond would get 1 - 30
    // / 10 = -2, which the source holds at 0.
    loadLevel({}, json::array({speaker("AtRange", 10), speaker("Half", -5), speaker("Beyond", 30),
                               speaker("Near", 1)}));
    f.step();
    EXPECT_NEAR(volumeOf("AtRange"), 0.0f, 1e-5f);
    EXPECT_NEAR(volumeOf("Half"), 0.5f, 1e-5f);
    EXPECT_EQ(volumeOf("Beyond"), 0.0f) << "negative, clamped by the source";
    EXPECT_NEAR(volumeOf("Near"), 0.9f, 1e-5f);
    auto* half = f.find("Half")->getComponent<TwoDimensionalSound>();
    // The difference is speaker minus player and keeps its sign, while `magnitude` is a fraction
    // of the range and not the length 5.
    EXPECT_NEAR(half->distanceBetweenPlayer.x, -5.0f, 1e-5f);
    EXPECT_NEAR(half->magnitude, 0.5f, 1e-5f);
    player().transform().setPosition({10, kRestY});
    f.step();
    EXPECT_NEAR(volumeOf("AtRange"), 1.0f, 1e-5f) << "at the player's place: full";
}

TEST_F(TwoDimensionalSoundTest, ThePitchOffsetIsDrawnOnceAndLeansUpwards) {
    json speakers = json::array();
    // Forty speakers give forty separate draws. They stand from x = 3 to 6.9, all within range.
    for (int i = 0; i < 40; ++i) speakers.push_back(speaker("S" + std::to_string(i), 3.0f + i * 0.1f, 1.0f));
    loadLevel({}, speakers);
    // Both start outside the allowed 0.9 to 1.3, so the first pitch read replaces them.
    float lowest = 9.0f, highest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        float p = f.find("S" + std::to_string(i))->getComponent<AudioSource>()->pitch();
        lowest = std::min(lowest, p);
        highest = std::max(highest, p);
    }
    EXPECT_GE(lowest, 1.0f - 0.1f - 1e-6f);
    EXPECT_LE(highest, 1.0f + 0.3f + 1e-6f);
    // If the draws spread evenly over 0.9 to 1.3, all forty staying at or below 1.15 has a chance
    // of 0.625 to the 40th power, below one in a hundred million.
    EXPECT_GT(highest, 1.15f) << "the spread is used";
    float first = f.find("S0")->getComponent<AudioSource>()->pitch();
    f.step(10);
    EXPECT_EQ(f.find("S0")->getComponent<AudioSource>()->pitch(), first) << "drawn once";
}

TEST(TwoDimensionalSoundRangeTest, ARangeNotAbove0IsRefusedNamingTheField) {
    for (const char* range : {"0", "-4"}) {
        SCOPED_TRACE(range);
        // A new fixture for each range, so nothing from a refused load reaches the next one.
        test::SceneFixture f;
        try {
            f.load(std::string(R"({"objects": [{"id": "it", "components": [{"type": "AudioSource"},
                {"type": "TwoDimensionalSound", "fields": {"range": )") + range + "}}]}]}");
            // Reached only when the load did not throw. Another exception type passes the catch
            // and fails the test as well.
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& e) {
            // The message must name the field and repeat the value as written, for example "got
            // -4".
            EXPECT_NE(std::string(e.what()).find("field 'range': expected a range above 0, got " + std::string(range)),
                      std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
}  // namespace bm
