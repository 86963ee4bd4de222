// The scenery of each level stands on something: every tree, house, fence or barrel of its
// `Scenery` and every bottle that rings when touched has a floor tile (solid, or a one-way ledge)
// right under its feet and no rock at them. A prop left over a trench floats; one under a ledge sinks.
// And none of the scenery stands where a child who talks stands, drawn through her.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/bodies/tile_grid.h"
#include "core/render/sprite_renderer.h"
#include "dialogue/dialogue_trigger.h"
#include "support/scene_fixture.h"
#include "world/bottle_interaction.h"

namespace bm {
namespace {

class PropsOnTheGroundTest : public ::testing::TestWithParam<std::string> {};

TEST_P(PropsOnTheGroundTest, EveryPropStandsOnAFloorTile) {
    test::SceneFixture f{test::SceneFixture::shippedContent()};
    std::string error;
    ASSERT_TRUE(f.engine().scenes().loadNow(GetParam(), error)) << error;
    f.step();
    const GameObject* geometry = f.find("Geometry");
    const GameObject* scenery = f.find("Scenery");
    ASSERT_TRUE(geometry && scenery);
    const TileGrid* grid = geometry->getComponent<TileGrid>();
    ASSERT_TRUE(grid);
    const Vec2 corner = geometry->transform().position();  // the grid's top-left
    auto tileAt = [&](float x, float y) {
        return grid->at(static_cast<int>(std::floor((x - corner.x) / grid->tileSize)),
                        static_cast<int>(std::floor((corner.y - y) / grid->tileSize)));
    };
    std::vector<const GameObject*> props(scenery->children().begin(), scenery->children().end());
    for (const GameObject* o : f.engine().graph().objects())
        if (o->getComponent<BottleInteraction>()) props.push_back(o);
    ASSERT_GT(props.size(), 3u);
    for (const GameObject* p : props) {
        const Vec2 feet = p->transform().position();
        const char under = tileAt(feet.x, feet.y - 0.5f);
        const char at = tileAt(feet.x, feet.y + 0.5f);
        EXPECT_NEAR(feet.y, std::round(feet.y), 0.01f) << p->name << " at " << feet.x << " stands between tiles";
        EXPECT_TRUE(under == '#' || under == '=')
            << p->name << " at (" << feet.x << ", " << feet.y << ") stands on air ('" << under << "')";
        EXPECT_NE(at, '#') << p->name << " at (" << feet.x << ", " << feet.y << ") is sunk into the rock";
    }
}

TEST_P(PropsOnTheGroundTest, NoSceneryStandsWhereAChildStands) {
    test::SceneFixture f{test::SceneFixture::shippedContent()};
    std::string error;
    ASSERT_TRUE(f.engine().scenes().loadNow(GetParam(), error)) << error;
    f.step();
    const GameObject* scenery = f.find("Scenery");
    ASSERT_TRUE(scenery);
    int children = 0;
    for (const GameObject* o : f.engine().graph().objects()) {
        const SpriteRenderer* look = o->getComponent<SpriteRenderer>();
        if (!o->activeInHierarchy() || !o->getComponent<DialogueTrigger>() || !look || !look->sprite ||
            look->sprite->name.rfind("kid_", 0) != 0)
            continue;
        ++children;
        const Vec2 child = o->transform().position();
        for (const GameObject* p : scenery->children()) {
            const Vec2 at = p->transform().position();
            EXPECT_FALSE(std::fabs(at.x - child.x) < 1.0f && std::fabs(at.y - child.y) < 0.5f)
                << p->name << " at " << at.x << " stands where " << o->name << " stands (" << child.x << ")";
        }
    }
    EXPECT_GT(children, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, PropsOnTheGroundTest, ::testing::ValuesIn(test::levelScenes()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace bm
