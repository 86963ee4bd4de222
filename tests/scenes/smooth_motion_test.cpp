// The Sandbox at 144 drawn frames a second: the picture moves every frame and evenly, and the
// game plays exactly as it does at 60, down to the last field of its dump.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iostream>
#include <limits>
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

// Milliseconds from a press of "right" at `pressAt` seconds of real time to the first drawn frame
// that shows the player elsewhere, on a display of `rate` frames a second. Drawn frame k is at
// k / rate s: the input that came before is taken, the frames due run and the picture is shown.
// With `fixed` the game's frames run through the FrameLoop; without, each drawn frame runs one
// frame of its own length, as the window did before the loop.
double pressToPicture(double rate, double pressAt, bool fixed) {
    test::SceneFixture f{contentOptions()};
    std::string error;
    if (!f.engine().scenes().loadNow("Sandbox", error)) {
        ADD_FAILURE() << error;
        return 0.0;
    }
    FrameLoop loop(f.engine());
    const GameObject& player = NewPlayer::Instance(f.engine())->gameObject();
    float before = 0.0f;
    bool pressed = false;
    for (int k = 1; k / rate < pressAt + 1.0; ++k) {
        const double now = k / rate;
        if (!pressed && now >= pressAt) {
            axis(f.input(), 1.0f);
            pressed = true;
        }
        if (fixed) loop.advance(1.0 / rate);
        else f.engine().frame(static_cast<float>(1.0 / rate));
        const float x = f.engine().shownPosition(player).x;
        if (pressed && std::fabs(x - before) > 1e-4f) return (now - pressAt) * 1000.0;
        if (!pressed) before = x;
    }
    ADD_FAILURE() << "the press never showed";
    return std::numeric_limits<double>::infinity();
}

TEST(SmoothMotion, FixedFramesAddLittleDelayFromAPressToThePicture) {
    // Presses spread over a second, once the player stands: the phases of the drawn frames, the
    // game's frames and the physics steps only repeat every second.
    constexpr int kPresses = 16;
    for (double rate : {60.0, 144.0}) {
        double sumFixed = 0.0, sumPerDrawn = 0.0, worstAdded = 0.0;
        for (int i = 0; i < kPresses; ++i) {
            const double at = 1.0 + i * (1.0 / kPresses) + 0.0013 * i;
            const double fixed = pressToPicture(rate, at, true), perDrawn = pressToPicture(rate, at, false);
            if (rate == 60.0) {
                EXPECT_EQ(fixed, perDrawn) << "at 60 the loop runs what a drawn frame ran: " << at;
            }
            sumFixed += fixed;
            sumPerDrawn += perDrawn;
            worstAdded = std::max(worstAdded, fixed - perDrawn);
        }
        const double added = (sumFixed - sumPerDrawn) / kPresses;
        std::cout << "press to picture at " << rate << " Hz: " << sumFixed / kPresses << " ms with fixed frames, "
                  << sumPerDrawn / kPresses << " ms with one frame per drawn frame (" << added
                  << " ms added on average, " << worstAdded << " ms at worst)\n";
        // About one game frame more on average (the game reads and moves at 60 a second, not at
        // the display's rate), never more than three: the frames run ahead of real time and the
        // picture is drawn straight after them. Frames run behind it would add one more.
        constexpr double kFrameMs = 1000.0 / 60.0;
        EXPECT_LE(added, 1.25 * kFrameMs) << rate;
        EXPECT_LE(worstAdded, 3.0 * kFrameMs) << rate;
    }
}

}  // namespace
}  // namespace bm
