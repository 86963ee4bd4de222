// A running level must not allocate once warm: the frame runs next to the audio thread, and
// an allocation can stall it for far longer than the frame's budget. Counted here over a
// whole game frame as the window runs it (the engine's frame, then the draw list built from
// the scene) on real levels, with the player walking both ways, jumping and pounding among
// the level's monsters, HUD, animators and sounds, while the level's title fades in and out
// over the HUD.
//
// Casting a spell is left out: it makes a new object from a template, which is a load, not a
// frame's steady work.
#include <gtest/gtest.h>

#include <string>

#include "core/engine/frame_loop.h"
#include "core/input/input_script.h"
#include "core/render/render_list.h"
#include "player/new_player.h"
#include "support/allocation_counter.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

// One period of play (frames of 1/60 s): walk right, jump and pound on the way down, walk
// back left with a plain jump, then stand. It ends where it began, give or take the ground,
// so it can repeat without the player leaving the start of the level.
constexpr int kPeriod = 160;
constexpr const char* kPlay = R"(
1 axis Horizontal 1
20 tap Space
32 axis Vertical -1
44 axis Vertical 0
60 axis Horizontal -1
80 tap Space
120 axis Horizontal 0
)";

class LevelAllocation : public ::testing::TestWithParam<const char*> {
protected:
    test::SceneFixture f{test::SceneFixture::shippedContent()};
    RenderList list;

    // Runs the play script `periods` times; returns the allocations counted over the frames
    // after `warmPeriods`, the first frame (from 1) that allocated, or 0, and whether the
    // title was drawn in them.
    struct Count {
        std::size_t allocations = 0;
        int firstFrame = 0;
        bool titleDrawn = false;
    };
    Count play(int warmPeriods, int countedPeriods) {
        Count out;
        for (int p = 0; p < warmPeriods + countedPeriods; ++p) {
            f.script(kPlay);
            for (int i = 1; i <= kPeriod; ++i) {
                const bool counted = p >= warmPeriods;
                std::size_t made = 0;
                {
                    test::AllocationCount count;
                    f.step();
                    list.build(f.engine());
                    made = count.allocations();
                }
                if (counted && !out.titleDrawn) out.titleDrawn = titleDrawn();
                if (!counted || made == 0) continue;
                if (out.firstFrame == 0) out.firstFrame = (p - warmPeriods) * kPeriod + i;
                out.allocations += made;
            }
        }
        return out;
    }
    bool titleDrawn() const {
        for (const DrawItem& d : list.items())
            if (d.kind == DrawItem::Kind::Text && d.object && d.object->name == "TitleText") return true;
        return false;
    }

    // The same play on a 144 Hz display: drawn frames of 1/144 s through the FrameLoop, each
    // counted whole (the game frames due in it, if any, then the draw list).
    Count playDrawn(int warmPeriods, int countedPeriods) {
        std::string error;
        const auto script = InputScript::parse(kPlay, error);
        EXPECT_TRUE(script) << error;
        FrameLoop loop(f.engine());
        Count out;
        int drawn = 0;
        for (int p = 0; script && p < warmPeriods + countedPeriods; ++p) {
            const uint64_t base = f.engine().clock().frameCount(), end = base + kPeriod;
            const auto feed = [&](uint64_t n) { script->apply(n - base, f.input()); };
            while (f.engine().clock().frameCount() < end) {
                std::size_t made = 0;
                {
                    test::AllocationCount count;
                    loop.advance(1.0 / 144.0, feed, [](uint64_t) {}, end - f.engine().clock().frameCount());
                    list.build(f.engine());
                    made = count.allocations();
                }
                ++drawn;
                if (p >= warmPeriods && !out.titleDrawn) out.titleDrawn = titleDrawn();
                if (p < warmPeriods || made == 0) continue;
                if (out.firstFrame == 0) out.firstFrame = drawn;
                out.allocations += made;
            }
        }
        return out;
    }
};

TEST_P(LevelAllocation, AWholeFrameOfPlayDoesNotAllocateOnceWarm) {
    const std::string scene = GetParam();
    std::string error;
    ASSERT_TRUE(f.engine().scenes().loadNow(scene, error)) << error;
    f.step();
    auto player = NewPlayer::Instance(f.engine());
    ASSERT_TRUE(player);
    const float startX = player->transform().position().x;

    const Count c = play(2, 2);
    EXPECT_EQ(c.allocations, 0u) << "first allocating frame: " << c.firstFrame << " of the counted "
                                  << 2 * kPeriod;
    EXPECT_TRUE(c.titleDrawn) << "the music zone showed the level's title while the frames were counted";

    // The script was played: the player moved and is still alive in the same level.
    EXPECT_EQ(f.engine().scenes().activeSceneName(), scene);
    player = NewPlayer::Instance(f.engine());
    ASSERT_TRUE(player);
    EXPECT_FALSE(player->dead);
    EXPECT_GT(list.items().size(), 50u) << "the level was drawn";
    EXPECT_NEAR(player->transform().position().x, startX, 3.0f);
}

TEST_P(LevelAllocation, OnA144HzDisplayADrawnFrameDoesNotAllocateOnceWarm) {
    std::string error;
    ASSERT_TRUE(f.engine().scenes().loadNow(GetParam(), error)) << error;
    f.step();
    const Count c = playDrawn(2, 2);
    EXPECT_EQ(c.allocations, 0u) << "first allocating drawn frame (from the start): " << c.firstFrame;
    EXPECT_TRUE(c.titleDrawn) << "the music zone showed the level's title while the frames were counted";
    EXPECT_GT(list.items().size(), 50u) << "the level was drawn";
}

// The first level and the one with the most objects.
INSTANTIATE_TEST_SUITE_P(Levels, LevelAllocation, ::testing::Values("Level1", "Level6"));

}  // namespace
}  // namespace bm
