#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/audio/audio_clip.h"
#include "core/audio/audio_system.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

// Each relay operation, called by name as the animation events of the clips call it, plays
// its own source from the start and nothing else. Every source carries a clip named after
// its field, on an object of its own.
TEST(BossSoundsTest, EachAnimationEventPlaysItsOwnSourceOnly) {
    struct Relay {
        const char* type;
        std::vector<std::pair<const char*, const char*>> events;  // operation -> source field
    };
    const std::vector<Relay> relays = {
        {"BossSounds", {{"deadSound", "DeadSound"}, {"jumpSound", "JumpSound"}}},
        {"BossSounds2",
         {{"BombSound", "Bomb"},
          {"SlashSound", "Slash"},
          {"ImpactSound", "Impact"},
          {"FallSound", "Fall"},
          {"EnergySound", "Energy"},
          {"BeamySound", "Beam"},
          {"DeathSound", "Death"}}},
        // The same kind of relay on the scenery's animations.
        {"ERSounds", {{"JumpSound", "jumpSound"}}},
    };
    for (const Relay& relay : relays) {
        SCOPED_TRACE(relay.type);
        test::SceneFixture f;
        nlohmann::json objects = nlohmann::json::array();
        nlohmann::json fields = nlohmann::json::object();
        for (const auto& [operation, source] : relay.events) {
            f.engine().assets().add<AudioClip>(source,
                                               std::make_shared<const AudioClip>(source, std::vector<float>(441, 0.0f)));
            objects.push_back({{"id", source},
                               {"name", source},
                               {"components", {{{"type", "AudioSource"}, {"fields", {{"clip", source}}}}}}});
            fields[source] = {{"ref", source}};
        }
        objects.push_back({{"name", "Boss"}, {"components", {{{"type", relay.type}, {"fields", fields}}}}});
        f.load(nlohmann::json{{"objects", objects}}.dump());
        f.step();
        const AudioSystem& audio = *f.engine().system<AudioSystem>();
        for (const auto& [operation, source] : relay.events) {
            SCOPED_TRACE(operation);
            const size_t before = audio.played().size();
            ASSERT_EQ(f.engine().types().invoke(*f.find("Boss"), operation, {}), 1);
            ASSERT_EQ(audio.played().size(), before + 1) << "one sound per event";
            EXPECT_EQ(audio.played().back().clip, source);
            EXPECT_EQ(audio.played().back().source, source);
            EXPECT_FALSE(audio.played().back().oneShot) << "the source itself plays, from the start";
        }
    }
}

}  // namespace
}  // namespace bm
