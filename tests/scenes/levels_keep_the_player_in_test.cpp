// Every level and memory room the game ships keeps the player in: the side walls stop a run
// into them, and a fall past them ends on the kill plane with the player's death.
#include <gtest/gtest.h>

#include <string>

#include "player/new_player.h"
#include "scenes/sandbox_fixture.h"

namespace bm {
namespace {

class LevelWallsTest : public test::SandboxTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(f.engine().scenes().loadNow(GetParam(), error)) << error;
        f.step();
        // The recovery window every level starts with would shield the player from the plane.
        waitOutRecovery();
    }
    Vec2 at(const std::string& name) {
        GameObject* o = anyObject(name);
        EXPECT_NE(o, nullptr) << GetParam() << " has no " << name;
        return o ? o->transform().position() : Vec2{};
    }
    // Runs the player at a wall from 1.5 units inside it, high in the air above everything the
    // level holds (under the lid), for a second at full speed: far enough to pass the wall's
    // face several times over. Returns the nearest the player's side came to that face.
    float runAtWall(float face, float direction) {
        const float start = face - direction * (kPlayerHalfWidth + 1.5f);
        player().transform().setPosition({start, at("Sky").y - 3.0f});
        player().velocity = {};
        f.script("1 axis Horizontal " + std::to_string(direction) + "\n60 axis Horizontal 0");
        float nearest = 1e9f;
        for (int frame = 0; frame < 60; ++frame) {
            f.step();
            const float side = position().x + direction * kPlayerHalfWidth;
            EXPECT_LE((side - face) * direction, 0.05f)
                << GetParam() << ": the player went through the wall at x " << position().x;
            nearest = std::min(nearest, (face - side) * direction);
        }
        return nearest;
    }
};

// An InvisibleWall is 2 units wide, centred on its position.
constexpr float kWallHalfWidth = 1.0f;

// One load of each level serves both checks: loading is most of the test's time.
TEST_P(LevelWallsTest, TheSideWallsHoldARunAtThemAndAFallOutsideThemEndsOnTheKillPlane) {
    EXPECT_LT(runAtWall(at("WallLeft").x + kWallHalfWidth, -1.0f), 0.1f) << "the run never reached the left wall";
    EXPECT_LT(runAtWall(at("WallRight").x - kWallHalfWidth, 1.0f), 0.1f) << "the run never reached the right wall";

    const float plane = at("KillPlane").y;
    player().transform().setPosition({at("WallLeft").x - 6.0f, plane + 6.0f});
    player().velocity = {};
    ASSERT_TRUE(stepUntil([&] { return player().dead; }, 3 * 60))
        << GetParam() << ": still falling at y " << position().y << " past the plane at " << plane;
    EXPECT_GT(position().y, plane - 2.0f) << "the death starts on the plane";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelWallsTest,
                         ::testing::Values("Level1", "Level2", "Level3", "Level4", "Level5", "Level6", "Level7",
                                           "Level8", "Mem1", "Mem2", "Mem3", "Mem4", "Mem5", "Mem6", "Mem7", "Mem8",
                                           "Mem9", "Mem10", "Mem11", "Mem12"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace bm
