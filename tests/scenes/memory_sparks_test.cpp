// In a memory room each press of Space leaves a little light somewhere in the room for a few
// seconds. The spawner picks its spots over a far wider area than the view; the lights must
// still all be seen: inside the camera's view, above the floor, clear of the caption panel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/camera/camera.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

class MemorySparks : public ::testing::TestWithParam<const char*> {
protected:
    test::SceneFixture f{test::SceneFixture::shippedContent()};
};

TEST_P(MemorySparks, EveryLightAJumpLeavesIsInView) {
    std::string error;
    ASSERT_TRUE(f.engine().scenes().loadNow(GetParam(), error)) << error;
    f.step(30);
    int seen = 0;
    for (int press = 0; press < 20; ++press) {
        f.script("1 tap Space");
        f.step(2);
        const Camera* camera = Camera::main(f.engine().graph());
        ASSERT_NE(camera, nullptr);
        const Vec2 centre = camera->position(), half = camera->viewSize() * 0.5f;
        for (const GameObject* o : f.engine().graph().objects()) {
            if (o->name != "MemorySpark" || o->destroyRequested()) continue;
            ++seen;
            const Vec2 p = o->transform().position();
            SCOPED_TRACE(testing::Message() << "light at " << p.x << ", " << p.y << "; view centre " << centre.x
                                            << ", " << centre.y);
            EXPECT_LT(std::abs(p.x - centre.x), half.x - 0.5f);
            EXPECT_LT(p.y, centre.y + half.y - 0.5f);
            // The room's floor is 3 high; the caption lies along the bottom of the view.
            EXPECT_GT(p.y, 3.0f);
        }
        f.step(40);
    }
    // Each light lasts 5 s: the first ones have gone again by the last press.
    EXPECT_GT(seen, 20);
    EXPECT_EQ(f.engine().scenes().activeSceneName(), GetParam()) << "the presses stayed in the room";
}

INSTANTIATE_TEST_SUITE_P(Rooms, MemorySparks, ::testing::Values("Mem1", "Mem7", "Mem11"));

}  // namespace
}  // namespace bm
