// Every level and memory room keeps its camera over the level: at either end and below the floor
// the view never shows what lies past the tile grid.
#include <string>

#include "core/camera/camera.h"
#include "core/camera/camera_follow_rig.h"
#include "core/bodies/tile_grid.h"
#include "scenes/sandbox_fixture.h"

namespace bm::test {
namespace {

class LevelBoundsTest : public SandboxTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {}
};

TEST_P(LevelBoundsTest, TheViewStaysInsideTheGridAtBothEndsAndBelowTheFloor) {
    std::string error;
    ASSERT_TRUE(f.engine().scenes().loadNow(GetParam(), error)) << error;
    f.step();
    GameObject* geometry = f.find("Geometry");
    ASSERT_TRUE(geometry);
    const TileGrid* grid = geometry->getComponent<TileGrid>();
    ASSERT_TRUE(grid && !grid->rows.empty());
    // The grid hangs down from its object's position, one unit a tile.
    const float width = static_cast<float>(grid->rows.front().size()) * grid->tileSize;
    const float left = geometry->transform().position().x;
    const float bottom = geometry->transform().position().y - static_cast<float>(grid->rows.size()) * grid->tileSize;

    GameObject* rigObject = f.find("CameraRig");
    ASSERT_TRUE(rigObject);
    auto* rig = rigObject->getComponent<CameraFollowRig>();
    const Camera* camera = rigObject->getComponentInChildren<Camera>();
    ASSERT_TRUE(rig && camera);
    ASSERT_TRUE(rig->useBounds);
    const Vec2 half = camera->viewSize() * 0.5f;
    ASSERT_LT(2.0f * half.x, width) << "the level is narrower than the view";

    // Far left and low, then far right and high: the player is put there and the rig follows at once.
    const Vec2 spots[] = {{left + 2.5f, bottom - 5.0f}, {left + width - 2.5f, bottom + 30.0f}, {left + width - 2.5f, bottom - 5.0f}};
    for (Vec2 spot : spots) {
        player().transform().setPosition(spot);
        player().velocity = {};
        rig->snapToTarget();
        f.step();
        const Vec2 at = rigObject->transform().position();
        EXPECT_GE(at.x - half.x, left - 1e-3f) << "past the left end, player at " << spot.x << ", " << spot.y;
        EXPECT_LE(at.x + half.x, left + width + 1e-3f) << "past the right end, player at " << spot.x << ", " << spot.y;
        EXPECT_GE(at.y - half.y, bottom - 1e-3f) << "below the floor, player at " << spot.x << ", " << spot.y;
    }
}

INSTANTIATE_TEST_SUITE_P(GameScenes, LevelBoundsTest, ::testing::ValuesIn(test::levelScenes(true)),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace bm::test
