/*
 * Checks that a counter copies the stored "ErCoins" number into the static ERCoins when it is
 * created, and that the label then follows the static, not the store, from frame to frame. The
 * static outlives the engine of a test, so the number counts only after a scene with a counter is
 * loaded.
 */
#include <gtest/gtest.h>

#include "core/store/store_system.h"
#include "core/ui/text.h"
#include "state/coin_number.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

constexpr const char* kScene = R"({"objects": [
  {"id": "label", "name": "Label", "components": [{"type": "Text"}]},
  {"name": "Counter", "components": [{"type": "CoinNumber", "fields": {"coinText": {"ref": "label"}}}]}
]})";

TEST(CoinNumberTest, CreationReplacesTheTallyWithTheStoredOneAndTheLabelFollowsIt) {
    test::SceneFixture f;
    f.engine().system<StoreSystem>()->setInt("ErCoins", 12);
    CoinNumber::ERCoins = 99;  // a value left from an earlier scene
    f.load(kScene);
    EXPECT_EQ(CoinNumber::ERCoins, 12);
    f.step();
    Text* label = f.find("Label")->getComponent<Text>();
    EXPECT_EQ(label->text, "Coins: 12");
    // Whoever gathers a coin raises the static; the label shows it from the next frame.
    CoinNumber::ERCoins = 13;
    f.step();
    EXPECT_EQ(label->text, "Coins: 13");
}

TEST(CoinNumberTest, AWipedStoreCountsOnlyWhenTheNextCounterIsCreated) {
    test::SceneFixture f;
    f.engine().system<StoreSystem>()->setInt("ErCoins", 4);
    f.load(kScene);
    f.engine().system<StoreSystem>()->deleteAll();
    f.step();
    EXPECT_EQ(f.find("Label")->getComponent<Text>()->text, "Coins: 4");
    // The key is gone, so this counter reads 0. No step follows, which shows that creation alone
    // sets the static, even without a label.
    f.load(R"({"objects": [{"name": "Second", "components": [{"type": "CoinNumber"}]}]})");
    EXPECT_EQ(CoinNumber::ERCoins, 0);
}

}  // namespace
}  // namespace bm
