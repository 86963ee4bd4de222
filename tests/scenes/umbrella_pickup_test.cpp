// The umbrella lying in the caves (Level3), taken as a player takes it: walking into it shows the
// umbrella button and is heard, once; the pick-up leaves at once, so the sound must come from
// something that stays.
#include <gtest/gtest.h>

#include "core/audio/audio_system.h"
#include "scenes/sandbox_fixture.h"
#include "state/weapon_pickup.h"

namespace bm::test {
namespace {

class UmbrellaPickupTest : public SandboxTest {
protected:
    void SetUp() override {
        WeaponPickup::isUmbrellaOn = false;
        std::string error;
        ASSERT_TRUE(f.engine().scenes().loadNow("Level3", error)) << error;
        f.step();
    }
    void TearDown() override { WeaponPickup::isUmbrellaOn = false; }
};

TEST_F(UmbrellaPickupTest, WalkingIntoItShowsTheButtonAndIsHeardOnce) {
    GameObject* umbrella = f.find("Umbrella");
    GameObject* button = anyObject("WeaponButton");
    ASSERT_TRUE(umbrella && button);
    ASSERT_FALSE(button->activeInHierarchy());
    const Vec2 at = umbrella->transform().position();
    const uint64_t from = frame();
    // Just short of it on the cave floor (0.7 under it), then a walk through it and on.
    standAt(at.x - 2.0f, at.y - 0.7f);
    f.script("1 axis Horizontal 1");
    f.stepSeconds(1.0f);
    f.script("1 axis Horizontal 0");
    f.step(2);
    EXPECT_GT(position().x, at.x + 0.5f) << "the walk did not pass the umbrella";
    EXPECT_TRUE(button->activeInHierarchy());
    EXPECT_TRUE(WeaponPickup::isUmbrellaOn);
    EXPECT_EQ(timesHeard("equip", from), 1);
}

}  // namespace
}  // namespace bm::test
