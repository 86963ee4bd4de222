// Drawing a level must not allocate once warm either: the window draws every frame, and the
// software renderer draws headless screenshots and windows without a GPU.
#include <gtest/gtest.h>

#include "app/sdl/offscreen_renderer.h"
#include "core/render/render_list.h"
#include "support/allocation_counter.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

TEST(FrameRendererAllocation, DrawingTheHeaviestLevelDoesNotAllocateOnceWarm) {
    test::SceneFixture f{test::SceneFixture::shippedContent()};
    std::string error;
    ASSERT_TRUE(f.engine().scenes().loadNow("Level6", error)) << error;
    OffscreenRenderer renderer(f.log());
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    RenderList list;
    auto frame = [&] {
        f.step();
        list.build(f.engine());
        renderer.draw(list);
    };
    // Warm: every sprite's texture and its scaled copies (for each frame of the idle
    // animations and the coins' spin) are made, the labels are drawn once, the level's title
    // (shown by the music zone 4 s in) among them. The player stands: a camera that moves to
    // a new spot can meet a tile size it has not drawn yet.
    for (int i = 0; i < 300; ++i) frame();
    std::size_t allocations = 0;
    bool titleDrawn = false;
    for (int i = 0; i < 60; ++i) {
        {
            test::AllocationCount count;
            frame();
            allocations += count.allocations();
        }
        for (const DrawItem& d : list.items())
            titleDrawn = titleDrawn || (d.kind == DrawItem::Kind::Text && d.object && d.object->name == "TitleText");
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_TRUE(titleDrawn) << "the title fades over the HUD while the frames are counted";
    EXPECT_GT(list.items().size(), 50u);
}

}  // namespace
}  // namespace bm
