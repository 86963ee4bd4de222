// The coins and hearts lying in each level are never drawn over a child: a coin on a child's chest
// hides her face and reads as a fault. A child is a conversation whose picture is a kid's.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/render/sprite_renderer.h"
#include "dialogue/dialogue_trigger.h"
#include "state/collectable.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

class PickupsClearOfChildrenTest : public ::testing::TestWithParam<std::string> {};

TEST_P(PickupsClearOfChildrenTest, NoCoinOrHeartLiesOverAChild) {
    test::SceneFixture f{test::SceneFixture::shippedContent()};
    std::string error;
    ASSERT_TRUE(f.engine().scenes().loadNow(GetParam(), error)) << error;
    f.step();
    std::vector<const GameObject*> children, pickups;
    for (const GameObject* o : f.engine().graph().objects()) {
        if (!o->activeInHierarchy()) continue;
        const SpriteRenderer* look = o->getComponent<SpriteRenderer>();
        if (o->getComponent<DialogueTrigger>() && look && look->sprite && look->sprite->name.rfind("kid_", 0) == 0)
            children.push_back(o);
        if (const Collectable* c = o->getComponent<Collectable>();
            c && (c->itemType == Collectable::ItemType::Coin || c->itemType == Collectable::ItemType::Health))
            pickups.push_back(o);
    }
    ASSERT_FALSE(children.empty());
    ASSERT_FALSE(pickups.empty());
    for (const GameObject* child : children) {
        // A child stands on her position, 0.75 units wide and 1.25 tall.
        const Vec2 feet = child->transform().position();
        for (const GameObject* p : pickups) {
            const Vec2 at = p->transform().position();
            const bool over = std::fabs(at.x - feet.x) < 0.6f && at.y > feet.y - 0.2f && at.y < feet.y + 1.5f;
            EXPECT_FALSE(over) << "a pick-up at (" << at.x << ", " << at.y << ") lies over " << child->name << " at ("
                               << feet.x << ", " << feet.y << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, PickupsClearOfChildrenTest, ::testing::ValuesIn(test::levelScenes()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace bm
