// The hand-written test and demo scenes keep their follow camera inside the ground they are
// built of: wherever the rig's target goes (far past either end, high up, deep down), the
// view never shows what lies left, right or below the scene's tile grids.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "core/bodies/tile_grid.h"
#include "core/camera/camera.h"
#include "core/camera/camera_follow_rig.h"
#include "core/scene/game_object.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

struct Box {
    float left = std::numeric_limits<float>::max();
    float bottom = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    float top = std::numeric_limits<float>::lowest();
};

// Everything the scene's tile grids cover, in world units.
Box groundOf(SceneGraph& graph) {
    Box box;
    for (TileGrid* grid : graph.findObjectsOfType<TileGrid>()) {
        const Vec2 corner = grid->topLeft();
        box.left = std::min(box.left, corner.x);
        box.right = std::max(box.right, corner.x + grid->columns() * grid->tileSize);
        box.top = std::max(box.top, corner.y);
        box.bottom = std::min(box.bottom, corner.y - static_cast<float>(grid->rows.size()) * grid->tileSize);
    }
    return box;
}

class DemoCameraBoundsTest : public ::testing::TestWithParam<const char*> {};

TEST_P(DemoCameraBoundsTest, TheViewStaysOverTheGroundWhereverTheTargetGoes) {
    test::SceneFixture f{test::SceneFixture::shippedContent()};
    std::string error;
    ASSERT_TRUE(f.engine().scenes().loadNow(GetParam(), error)) << error;
    f.step();
    SceneGraph& graph = f.engine().graph();
    const auto rigs = graph.findObjectsOfType<CameraFollowRig>();
    ASSERT_EQ(rigs.size(), 1u);
    CameraFollowRig& rig = *rigs.front();
    const Box ground = groundOf(graph);
    ASSERT_LT(ground.left, ground.right) << "no tile grid";

    // A stand-in target, so no wall or floor of the scene stops it.
    GameObject& spot = graph.create("CameraSpot");
    graph.activate(spot);
    rig.target = Ref<GameObject>(&spot);
    const float far = 100.0f;
    const Vec2 places[] = {{ground.left - far, ground.bottom},  {ground.right + far, ground.bottom},
                           {ground.left - far, ground.top + far}, {ground.right + far, ground.top + far},
                           {ground.left, ground.bottom - far},  {(ground.left + ground.right) / 2, ground.bottom - far}};
    for (const Vec2 place : places) {
        spot.transform().setPosition(place);
        f.stepSeconds(3.0f);
        const Camera& camera = *Camera::main(graph);
        const Vec2 centre = camera.position();
        const Vec2 half = camera.viewSize() * 0.5f;
        const float slack = 0.01f;
        SCOPED_TRACE(std::string(GetParam()) + ", target at " + std::to_string(place.x) + ", " +
                     std::to_string(place.y) + ", view centre " + std::to_string(centre.x) + ", " +
                     std::to_string(centre.y));
        EXPECT_GE(centre.x - half.x, ground.left - slack) << "the view shows past the left end";
        EXPECT_LE(centre.x + half.x, ground.right + slack) << "the view shows past the right end";
        EXPECT_GE(centre.y - half.y, ground.bottom - slack) << "the view shows below the ground";
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, DemoCameraBoundsTest,
                         ::testing::Values("Sandbox", "Playground", "Arena", "Village", "BossFight1", "BossFight2",
                                           "FlowTest"));

}  // namespace
}  // namespace bm
