// The texts of the draw list: a level's HUD shows long labels (the level's title, notes) while
// the number of world items before them changes every frame as the camera moves, so a label
// lands in a different item each frame. Building the list must not copy it there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/render/render_list.h"
#include "core/render/sprite.h"
#include "core/ui/text.h"
#include "support/allocation_counter.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

constexpr int kDots = 6;
// Far longer than a string keeps without the heap.
constexpr const char* kTitle = "Level 3: The Caves, where the glow stones light the way";

class RenderListText : public ::testing::Test {
protected:
    RenderListText() {
        std::vector<uint8_t> rgba(4 * 4 * 4, 255);
        f.engine().assets().add<Sprite>("dot", Sprite::fromPixels("dot", 4, 4, std::move(rgba), 4.0f, {0.5f, 0.5f}));
        std::string dots;
        for (int i = 0; i < kDots; ++i)
            dots += R"({"name": "Dot", "position": [)" + std::to_string(i) +
                    R"(, 0], "components": [{"type": "SpriteRenderer", "fields": {"sprite": "dot"}}]},)";
        f.load(R"({"objects": [)" + dots + R"(
            {"name": "Hud", "components": [{"type": "Canvas"}], "children": [
                {"name": "Title", "components": [{"type": "RectTransform", "fields": {"size": [900, 70]}},
                    {"type": "Text", "fields": {"text": ")" + std::string(kTitle) + R"(", "color": [1, 1, 1, 1]}}]}]}]})");
        for (GameObject* o : f.engine().graph().objects())
            if (o->name == "Dot") dots_.push_back(o);
        title_ = f.find("Title");
    }
    // Shows the first `n` dots, so the title is drawn as item number n.
    void showDots(int n) {
        for (int i = 0; i < kDots; ++i) dots_[i]->setActive(i < n);
    }
    const DrawItem* titleItem() const {
        for (const DrawItem& d : list.items())
            if (d.object == title_ && d.kind == DrawItem::Kind::Text) return &d;
        return nullptr;
    }

    test::SceneFixture f;
    RenderList list;
    std::vector<GameObject*> dots_;
    GameObject* title_ = nullptr;
};

TEST_F(RenderListText, ALongLabelMovingToItemsThatNeverHeldItDoesNotAllocate) {
    ASSERT_EQ(dots_.size(), static_cast<size_t>(kDots));
    // Warm: every item the frames below use exists, but the title has only ever been item 0.
    title_->setActive(false);
    showDots(kDots);
    list.build(f.engine(), RenderView{});
    title_->setActive(true);
    showDots(0);
    list.build(f.engine(), RenderView{});

    for (int n = 1; n <= kDots; ++n) {
        SCOPED_TRACE(n);
        showDots(n);
        std::size_t made = 0;
        {
            test::AllocationCount count;
            list.build(f.engine(), RenderView{});
            made = count.allocations();
        }
        EXPECT_EQ(made, 0u);
        ASSERT_EQ(list.items().size(), static_cast<size_t>(n + 1));
        const DrawItem* title = titleItem();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title, &list.items()[n]);
        EXPECT_EQ(title->text, kTitle);
    }
    // The label shows what its text holds now, not what it held when last drawn.
    title_->getComponent<Text>()->text = "Level 4: The Train";
    list.build(f.engine(), RenderView{});
    ASSERT_NE(titleItem(), nullptr);
    EXPECT_EQ(titleItem()->text, "Level 4: The Train");
}

TEST_F(RenderListText, TextsHandedToTheListKeepTheirOwnCopiesUntilTheNextBuild) {
    // Short and long texts mixed: enough of them that the list's store of copies grows while
    // the first ones are already in items.
    std::vector<std::string> given;
    for (int i = 0; i < 40; ++i)
        given.push_back(i % 2 ? "Jump" + std::to_string(i) : "Press here to jump over the wall, number " + std::to_string(i));
    // Each frame hands over texts from a buffer it overwrites afterwards, as a caller's
    // temporaries would be.
    std::vector<std::string> buffer = given;
    auto addAll = [&] {
        list.build(f.engine(), RenderView{});
        for (size_t i = 0; i < given.size(); ++i) {
            buffer[i] = given[i];
            list.addText(DrawItem::Layer::Overlay, {0, 0}, {100, 20}, buffer[i], 22, Color{}, {1, 1});
        }
        for (std::string& b : buffer) std::fill(b.begin(), b.end(), '#');
    };
    auto drawn = [&] {
        std::vector<std::string> out;
        for (const DrawItem& d : list.items())
            if (d.layer == DrawItem::Layer::Overlay) out.emplace_back(d.text);
        return out;
    };
    addAll();
    EXPECT_EQ(drawn(), given);

    // A second frame of the same overlay reuses the copies' room.
    std::size_t made = 0;
    {
        test::AllocationCount count;
        addAll();
        made = count.allocations();
    }
    EXPECT_EQ(drawn(), given);
    EXPECT_EQ(made, 0u);
}

}  // namespace
}  // namespace bm
