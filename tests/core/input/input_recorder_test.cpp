/*
 * Feeds made-up hand input to one Input, records it as script text, and replays that text into a
 * second Input to compare the two frame by frame. Within a frame the order matters: input is
 * written, beginFrame() turns it into the frame's state, and then the state is read and captured.
 * The replay keeps the same order, with the script doing the writing. One test covers many kinds
 * of input this way, and the others check the recorded text itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/input/input_recorder.h"
#include "core/input/input_script.h"

namespace bm {
namespace {

// What the game can read in one frame, for comparing a played run with its replay.
struct Seen {
    float horizontal, vertical, onscreenHorizontal;
    bool space, spaceDown, eDown, escapeUp, jumpDown, onscreenSpaceDown;
    Vec2 pointer;
    bool button0, button1Down;
    // Floats are compared exactly, so a value such as -0.35 must come back from the text as the
    // very same float.
    bool operator==(const Seen&) const = default;
};

Seen read(const Input& in) {
    // The values fill Seen by position, so a new field needs its read at the same place in this
    // list.
    return {in.getAxis("Horizontal"), in.deviceAxis("Vertical"), in.getAxis("Horizontal"), in.getKey("Space"),
            in.getKeyDown("Space"), in.getKeyDown("E"), in.getKeyUp("Escape"), in.deviceButtonDown("Jump"),
            in.getKeyDown("Space"), in.pointerPosition(), in.pointerButton(0), in.pointerButtonDown(1)};
}

using Writes = std::function<void(int frame, Input&)>;

// Plays `frames` frames of hand input through a recorder, replays the script it wrote, and
// checks that every frame reads the same.
std::string recordAndReplay(int frames, const Writes& play) {
    Input live;
    std::ostringstream text;
    InputRecorder recorder(text);
    std::vector<Seen> played;
    for (int f = 1; f <= frames; ++f) {
        play(f, live);
        live.beginFrame();
        played.push_back(read(live));
        recorder.capture(f, live);
    }
    std::string error;
    auto script = InputScript::parse(text.str(), error);
    EXPECT_TRUE(script) << error << "\n" << text.str();
    // The EXPECT above does not end the function, so this return keeps the replay from using a
    // script that failed to parse.
    if (!script) return text.str();
    Input replay;
    for (int f = 1; f <= frames; ++f) {
        script->apply(f, replay);
        replay.beginFrame();
        // Frames count from 1 but the vector from 0, so frame 1 is compared with played[0].
        EXPECT_TRUE(read(replay) == played[f - 1]) << "frame " << f << " differs; script:\n" << text.str();
    }
    return text.str();
}

TEST(InputRecorderTest, AReplayOfTheRecordingReadsTheSameEveryFrame) {
    using L = Input::Layer;
    recordAndReplay(40, [](int f, Input& in) {
        if (f == 2) in.setAxis(L::Device, "Horizontal", 1.0f);
        if (f == 5) in.setKey(L::Device, "Space", true);
        if (f == 9) in.setKey(L::Device, "Space", false);
        // A tap between two frames: down and up before the frame reads.
        if (f == 12) {
            in.setKey(L::Device, "E", true);
            in.setKey(L::Device, "E", false);
        }
        if (f == 14) in.setAxis(L::Device, "Horizontal", -0.35f);
        if (f == 15) in.setAxis(L::Device, "Vertical", -1.0f);
        if (f == 17) in.setKey(L::Device, "Escape", true);
        if (f == 18) in.setKey(L::Device, "Escape", false);
        if (f == 20) in.setKey(L::Device, "Jump", true);
        if (f == 22) in.setKey(L::Device, "Jump", false);
        if (f == 24) in.setKey(L::OnScreen, "Space", true);
        if (f == 25) in.setKey(L::OnScreen, "Space", false);
        // The device axis still stands at -0.35 here, so the merged axis changes to 1, the larger
        // deflection.
        if (f == 26) in.setAxis(L::OnScreen, "Horizontal", 1.0f);
        if (f == 28) in.setPointerPosition({640.5f, 360.0f});
        if (f == 29) in.setPointerButton(0, true);
        if (f == 31) in.setPointerButton(0, false);
        if (f == 33) {
            in.setPointerPosition({10.0f, 20.0f});
            in.setPointerButton(1, true);
        }
        // Both axes are still deflected and button 1 is still down at this point, so one call
        // changes several states, and the replay must show the axes back at 0.
        if (f == 36) in.releaseAll();
    });
}

TEST(InputRecorderTest, WritesOnlyChangesUnderTheFrameThatSawThem) {
    std::string text = recordAndReplay(6, [](int f, Input& in) {
        if (f == 3) in.setAxis(Input::Layer::Device, "Horizontal", 1.0f);
        if (f == 4) in.setKey(Input::Layer::OnScreen, "E", true);
        if (f == 5) in.setKey(Input::Layer::OnScreen, "E", false);
    });
    // The axis stays at 1 after frame 3 and is not written again. Device input has no prefix,
    // while the other layer is marked "onscreen".
    EXPECT_EQ(text, "3 axis Horizontal 1\n4 onscreen key E down\n5 onscreen key E up\n");
}

TEST(InputRecorderTest, NoInputWritesNothing) {
    EXPECT_EQ(recordAndReplay(10, [](int, Input&) {}), "");
}

}  // namespace
}  // namespace bm
