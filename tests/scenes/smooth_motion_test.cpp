// The Sandbox at 144 frames a second: the picture moves every frame and evenly,
// and the game plays exactly as it does at 60.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "core/camera/camera.h"
#include "core/engine/engine.h"
#include "player/new_player.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

EngineOptions contentOptions() {
    EngineOptions options;
    options.contentRoot = BRINDLEMOOR_CONTENT_DIR;
    return options;
}

// Input at given game times, applied before the first frame that starts there. The times are
// whole half seconds: both 60 and 144 frames a second start a frame there, and it is a physics
// step's time too, so the frame tick that reads the input comes before the same step at either
// rate.
struct Event {
    int twelfths;  // 1/12 s from the start
    std::function<void(Input&)> apply;
};

void axis(Input& in, float v) { in.setAxis(Input::Layer::Device, "Horizontal", v); }
void jump(Input& in, bool held) { in.setKey(Input::Layer::Device, "Space", held); }

const std::vector<Event>& walkAndJump() {
    static const std::vector<Event> events{
        {6, [](Input& in) { axis(in, 1.0f); }},                            // 0.5 s: run right
        {12, [](Input& in) { jump(in, true); }},                           // a jump held half a second
        {18, [](Input& in) { jump(in, false); }}, {24, [](Input& in) { axis(in, -1.0f); }},  // back to the left
        {30, [](Input& in) { jump(in, true); }},  {36, [](Input& in) { jump(in, false); }},
        {42, [](Input& in) { axis(in, 0.0f); }},
    };
    return events;
}

// Runs the Sandbox for `seconds` at `rate` frames a second with `events`; `eachFrame` sees
// the engine after every frame.
void play(test::SceneFixture& f, int rate, int twelfths, const std::vector<Event>& events,
          const std::function<void(Engine&)>& eachFrame = {}) {
    std::string error;
    ASSERT_TRUE(f.engine().scenes().loadNow("Sandbox", error)) << error;
    f.setFrameTime(1.0f / static_cast<float>(rate));
    const int framesPerTwelfth = rate / 12;
    size_t next = 0;
    for (int frame = 0; frame < twelfths * framesPerTwelfth; ++frame) {
        while (next < events.size() && events[next].twelfths * framesPerTwelfth <= frame)
            events[next++].apply(f.input());
        f.step();
        if (eachFrame) eachFrame(f.engine());
    }
}

// What the physics steps and the game's decisions made, from the dump: every body's place and
// the fields of its body and controller, the animators' states and parameters, the sounds in the
// order they played, the store and the scene. Left out is what is sampled once per drawn frame
// by nature, and so lands up to a frame's time apart at another frame rate: frame numbers, the
// summed clocks, animation playback times (and the squash they animate), timers counted in frame
// ticks, the camera's damped follow.
nlohmann::json simulation(const Engine& engine) {
    const nlohmann::json d = engine.dump();
    nlohmann::json out;
    for (const auto& o : d["objects"]) {
        bool body = false;
        for (const auto& c : o["components"]) body = body || c["type"] == "Rigidbody2D";
        if (!body) continue;
        nlohmann::json fields;
        for (const auto& c : o["components"])
            if (c["type"] == "Rigidbody2D" || c["type"] == "NewPlayer")
                fields[c["type"].get<std::string>()] = c["fields"];
        out["bodies"][o["path"].get<std::string>()] = {
            {"position", o["position"]}, {"rotation", o["rotation"]}, {"fields", fields}};
    }
    for (const auto& a : d["animators"]) out["animators"].push_back({a["path"], a["state"], a["parameters"]});
    for (const auto& s : d["sounds"]) out["sounds"].push_back({s["clip"], s["source"], s["volume"]});
    out["store"] = d["store"];
    out["scene"] = d["scene"];
    return out;
}

TEST(SmoothMotion, At144FramesASecondThePlayerMovesEveryFrameAndEvenlyOnScreen) {
    test::SceneFixture f{contentOptions()};
    std::vector<float> drawnX, realX, screenX;
    play(f, 144, 30, {{6, [](Input& in) { axis(in, 1.0f); }}}, [&](Engine& e) {
        const NewPlayer& player = *NewPlayer::Instance(e);
        drawnX.push_back(e.drawnPosition(player.gameObject()).x);
        realX.push_back(player.transform().position().x);
        screenX.push_back(Camera::main(e.graph())->worldToScreen(e.drawnPosition(player.gameObject())).x -
                          Camera::main(e.graph())->worldToScreen(Camera::main(e.graph())->drawnPosition()).x);
    });
    // From 1.5 s on the player runs at full speed: 7 units a second, 7/144 a frame.
    const size_t from = 216, to = 330;
    int stillFrames = 0;
    for (size_t i = from; i < to; ++i) {
        const float step = drawnX[i] - drawnX[i - 1];
        EXPECT_NEAR(step, 7.0f / 144.0f, 0.002f) << "frame " << i;
        stillFrames += realX[i] == realX[i - 1];
    }
    // Where the last physics step left the body moves only at the 50 steps a second: in more
    // than half of the frames it stands still, which is the judder the drawing avoids.
    EXPECT_GT(stillFrames, static_cast<int>((to - from) / 2));
    // The camera follows the drawn body, so on screen the player glides: from one frame to the
    // next its place changes by a small, steadily shrinking amount, never by a step's jump.
    for (size_t i = from + 1; i < to; ++i)
        EXPECT_LT(std::fabs((screenX[i] - screenX[i - 1]) - (screenX[i - 1] - screenX[i - 2])), 0.5f) << "frame " << i;
}

TEST(SmoothMotion, TheGameAt144FramesASecondSimulatesWhatItDoesAt60) {
    test::SceneFixture at60{contentOptions()}, at144{contentOptions()};
    play(at60, 60, 54, walkAndJump());
    play(at144, 144, 54, walkAndJump());
    const NewPlayer& player = *NewPlayer::Instance(at60.engine());
    ASSERT_LT(player.transform().position().x, 10.0f) << "the run went right and came back";
    const nlohmann::json a = simulation(at60.engine()), b = simulation(at144.engine());
    ASSERT_EQ(a["sounds"].size(), 11u) << "steps, two jumps and their landings";
    EXPECT_EQ(b.dump(1), a.dump(1));
}

}  // namespace
}  // namespace bm
