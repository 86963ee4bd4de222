// The Sandbox at 144 drawn frames a second: the picture moves every frame and evenly, and the
// game plays exactly as it does at 60, down to the last field of its dump.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "core/camera/camera.h"
#include "core/engine/engine.h"
#include "core/engine/frame_loop.h"
#include "core/render/render_list.h"
#include "player/new_player.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

EngineOptions contentOptions() {
    EngineOptions options;
    options.contentRoot = BRINDLEMOOR_CONTENT_DIR;
    return options;
}

// Input given before a game frame (from 1) reads it, as the window and the headless runner
// feed theirs.
struct Event {
    uint64_t frame;
    std::function<void(Input&)> apply;
};

void axis(Input& in, float v) { in.setAxis(Input::Layer::Device, "Horizontal", v); }
void jump(Input& in, bool held) { in.setKey(Input::Layer::Device, "Space", held); }

const std::vector<Event>& walkAndJump() {
    static const std::vector<Event> events{
        {30, [](Input& in) { axis(in, 1.0f); }},                             // 0.5 s: run right
        {60, [](Input& in) { jump(in, true); }},                             // a jump held half a second
        {90, [](Input& in) { jump(in, false); }}, {120, [](Input& in) { axis(in, -1.0f); }},  // back to the left
        {150, [](Input& in) { jump(in, true); }}, {180, [](Input& in) { jump(in, false); }},
        {210, [](Input& in) { axis(in, 0.0f); }},
    };
    return events;
}

using EachDrawn = std::function<void(Engine&, const RenderList&)>;

// Runs the Sandbox at `rate` drawn frames a second until `frames` game frames have run,
// building the picture after every drawn frame as the window does (drawing must not change
// the game); `eachDrawn` sees the engine and the picture.
void play(test::SceneFixture& f, double rate, uint64_t frames, const std::vector<Event>& events,
          const EachDrawn& eachDrawn = {}) {
    std::string error;
    ASSERT_TRUE(f.engine().scenes().loadNow("Sandbox", error)) << error;
    FrameLoop loop(f.engine());
    RenderList list;
    size_t next = 0;
    const auto feed = [&](uint64_t n) {
        while (next < events.size() && events[next].frame <= n) events[next++].apply(f.input());
    };
    while (f.engine().clock().frameCount() < frames) {
        loop.advance(1.0 / rate, feed, [](uint64_t) {}, frames - f.engine().clock().frameCount());
        list.build(f.engine());
        if (eachDrawn) eachDrawn(f.engine(), list);
    }
}

TEST(SmoothMotion, At144FramesASecondThePlayerMovesEveryFrameAndEvenlyOnScreen) {
    test::SceneFixture f{contentOptions()};
    std::vector<float> shownX, realX, screenX, viewX;
    play(f, 144.0, 150, {{30, [](Input& in) { axis(in, 1.0f); }}}, [&](Engine& e, const RenderList& list) {
        const NewPlayer& player = *NewPlayer::Instance(e);
        const Camera& camera = *Camera::main(e.graph());
        shownX.push_back(e.shownPosition(player.gameObject()).x);
        realX.push_back(player.transform().position().x);
        screenX.push_back(camera.worldToScreen(e.shownPosition(player.gameObject())).x -
                          camera.worldToScreen(camera.shownPosition()).x);
        viewX.push_back(list.view().center.x);
    });
    // From 1.5 s on the player runs at full speed: 7 units a second, 7/144 a drawn frame.
    const size_t from = 216, to = 330;
    ASSERT_GE(shownX.size(), to);
    int stillFrames = 0;
    for (size_t i = from; i < to; ++i) {
        EXPECT_NEAR(shownX[i] - shownX[i - 1], 7.0f / 144.0f, 0.002f) << "drawn frame " << i;
        stillFrames += realX[i] == realX[i - 1];
    }
    // Where the game has the body moves only at the physics steps (50 a second) of the game
    // frames (60 a second): in more than half of the drawn frames it stands still.
    EXPECT_GT(stillFrames, static_cast<int>((to - from) / 2));
    // The camera follows the shown body, so on screen the player glides: from one drawn frame
    // to the next its place changes by a small, steadily shrinking amount, never by a jump.
    for (size_t i = from + 1; i < to; ++i) {
        EXPECT_LT(std::fabs((screenX[i] - screenX[i - 1]) - (screenX[i - 1] - screenX[i - 2])), 0.5f) << i;
        EXPECT_GT(viewX[i], viewX[i - 1]) << "the view moves on in every drawn frame: " << i;
    }
}

TEST(SmoothMotion, TheGameAt144FramesASecondIsTheGameAt60InEveryField) {
    test::SceneFixture at60{contentOptions()}, at144{contentOptions()}, stepped{contentOptions()};
    play(at60, 60.0, 270, walkAndJump());
    play(at144, 144.0, 270, walkAndJump());
    // And as the tests step frames one by one, without the loop.
    std::string error;
    ASSERT_TRUE(stepped.engine().scenes().loadNow("Sandbox", error)) << error;
    size_t next = 0;
    for (uint64_t n = 1; n <= 270; ++n) {
        while (next < walkAndJump().size() && walkAndJump()[next].frame <= n) walkAndJump()[next++].apply(stepped.input());
        stepped.step();
    }
    const NewPlayer& player = *NewPlayer::Instance(at60.engine());
    ASSERT_LT(player.transform().position().x, 10.0f) << "the run went right and came back";
    const nlohmann::json a = at60.engine().dump();
    ASSERT_EQ(a["sounds"].size(), 11u) << "steps, two jumps and their landings";
    ASSERT_EQ(a["frame"], 270);
    EXPECT_EQ(at144.engine().dump().dump(1), a.dump(1));
    EXPECT_EQ(stepped.engine().dump().dump(1), a.dump(1));
}

}  // namespace
}  // namespace bm
