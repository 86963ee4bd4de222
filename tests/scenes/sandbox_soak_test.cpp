// Minutes of play with random input: nothing a shot, a spell or an effect leaves behind may
// pile up, and the player never leaves the level (a fall ends on the kill plane).
#include <fstream>
#include <random>
#include <string>

#include "core/particles/particle_system.h"
#include "scenes/sandbox_fixture.h"

namespace bm::test {
namespace {

// AddressSanitizer holds freed memory back in quarantine, so under it the process's size says
// nothing about leaks; the sanitizer's own leak check stands in for it there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentSizeTellsLeaks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kResidentSizeTellsLeaks = false;
#else
constexpr bool kResidentSizeTellsLeaks = true;
#endif
#else
constexpr bool kResidentSizeTellsLeaks = true;
#endif

class SandboxSoakTest : public SandboxTest {
protected:
    // The level's inside: between the two walls, above the kill plane.
    static constexpr float kInnerLeft = -10.0f;
    static constexpr float kInnerRight = 46.0f;
    static constexpr float kKillPlaneTop = -13.0f;

    int liveObjects() {
        int n = 0;
        for (GameObject* o : f.engine().graph().objects()) n += o && o->alive() && !o->destroyRequested();
        return n;
    }
    int liveParticles() {
        int n = 0;
        for (GameObject* o : f.engine().graph().objects())
            if (o && o->alive())
                for (const auto& c : o->components())
                    if (auto* p = dynamic_cast<ParticleSystem*>(c.get())) n += static_cast<int>(p->particles().size());
        return n;
    }
    // The process's resident memory, in KiB.
    static long residentKiB() {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
        return 0;
    }
    // One second of random input: a direction held, and presses of jump, spell, talk and down.
    std::string randomSecond(std::mt19937& random) {
        static const char* kAxes[] = {"-1", "0", "1"};
        std::string script = "1 axis Horizontal " + std::string(kAxes[random() % 3]) + "\n";
        for (int frame = 1; frame <= 60; frame += 6) {
            switch (random() % 6) {
                case 0: script += std::to_string(frame) + " tap Space\n"; break;
                case 1: script += std::to_string(frame) + " tap Delete\n"; break;
                case 2: script += std::to_string(frame) + " tap E\n"; break;
                case 3: script += std::to_string(frame) + " axis Vertical " + (random() % 2 ? "-1" : "0") + "\n"; break;
                default: break;
            }
        }
        return script;
    }
};

TEST_F(SandboxSoakTest, FiveMinutesOfRandomPlayStayFlatAndInsideTheLevel) {
    std::mt19937 random(17);
    int settledObjects = 0;
    long settledKiB = 0;
    int maxObjects = 0, maxParticles = 0;
    constexpr int kSeconds = 300;
    for (int second = 0; second < kSeconds; ++second) {
        f.script(randomSecond(random));
        for (int frame = 0; frame < 60; ++frame) {
            f.step();
            NewPlayer& p = player();
            Vec2 at = position();
            ASSERT_GT(at.x, kInnerLeft) << "the player left the level over the left wall at second " << second;
            ASSERT_LT(at.x, kInnerRight) << "the player left the level over the right wall at second " << second;
            ASSERT_TRUE(at.y > kKillPlaneTop || p.dead) << "a fall went past the kill plane at second " << second;
        }
        if (second == 30) {
            settledObjects = liveObjects();
            settledKiB = residentKiB();
        }
        if (second >= 30) {
            maxObjects = std::max(maxObjects, liveObjects());
            maxParticles = std::max(maxParticles, liveParticles());
        }
    }
    // A few spells and puffs may be alive at any moment; none may accumulate.
    EXPECT_LE(maxObjects, settledObjects + 20) << "objects grew from " << settledObjects;
    EXPECT_LE(maxParticles, 2000);
    if (kResidentSizeTellsLeaks) {
        EXPECT_LT(residentKiB() - settledKiB, 16 * 1024) << "memory grew by more than 16 MiB in four and a half minutes";
    }
    EXPECT_GT(timesHeard("fire_spell"), 10) << "the random input must actually play";
}

TEST_F(SandboxSoakTest, AFallOutOfTheLevelEndsOnTheKillPlaneWithOneDeath) {
    waitOutRecovery();
    // Outside the left wall, where nothing is under the player but the kill plane.
    player().transform().setPosition({-20.0f, 5.0f});
    ASSERT_TRUE(stepUntil([&] { return player().dead; }, 5 * 60)) << "still falling at y = " << position().y;
    EXPECT_EQ(player().health, 0);
    EXPECT_GT(position().y, kKillPlaneTop - 2.0f) << "the death starts on the plane";
    f.stepSeconds(2.0f);
    EXPECT_EQ(timesHeard("death"), 1) << "falling on through the plane starts no second death";
}

}  // namespace
}  // namespace bm::test
