/*
 * Pins down how raw writes to Input become what the game reads in a frame. Keys and buttons are
 * set at any moment between frames, and beginFrame() turns those changes into held, down and up
 * states that last until the next call. Keys and axes live in two layers, on-screen and device:
 * the getKey and getAxis family merges them, while the device getters read one layer. The tests
 * therefore go in rounds of write, beginFrame(), read.
 */
#include <gtest/gtest.h>

#include "core/input/input.h"

namespace bm {
namespace {

using Layer = Input::Layer;

// What the game sees of one key over the frames of a test.
struct KeyFrame {
    bool held, down, up;
    bool operator==(const KeyFrame&) const = default;
};

// Reads the merged view of both layers, in the member order of KeyFrame.
KeyFrame virtualKey(const Input& in, const char* name) {
    return {in.getKey(name), in.getKeyDown(name), in.getKeyUp(name)};
}

TEST(InputTest, KeyDownAndUpAreTrueOnlyInTheirFrame) {
    Input in;
    in.setKey(Layer::Device, "Space", true);
    in.beginFrame();
    EXPECT_EQ(virtualKey(in, "Space"), (KeyFrame{true, true, false}));
    in.beginFrame();
    EXPECT_EQ(virtualKey(in, "Space"), (KeyFrame{true, false, false}));
    // The key was held through two frames, so its release shows as a single up frame, after which
    // all three states are false.
    in.setKey(Layer::Device, "Space", false);
    in.beginFrame();
    EXPECT_EQ(virtualKey(in, "Space"), (KeyFrame{false, false, true}));
    in.beginFrame();
    EXPECT_EQ(virtualKey(in, "Space"), (KeyFrame{false, false, false}));
    EXPECT_EQ(virtualKey(in, "E"), (KeyFrame{false, false, false}));  // never touched
}

TEST(InputTest, ATapBetweenTwoFramesStillCountsAsAPressForOneFrame) {
    Input in;
    in.beginFrame();
    in.setKey(Layer::Device, "E", true);
    // The release comes before the press has been seen. The press still gets its full frame, held
    // and down, and the release is put off to the frame after.
    in.setKey(Layer::Device, "E", false);
    in.beginFrame();
    EXPECT_EQ(virtualKey(in, "E"), (KeyFrame{true, true, false}));
    in.beginFrame();
    EXPECT_EQ(virtualKey(in, "E"), (KeyFrame{false, false, true}));
}

TEST(InputTest, TheVirtualInputMergesTheOnScreenAndDeviceLayers) {
    Input in;
    // A key held on either layer is held; pressing the second while the first is held is no new press.
    in.setKey(Layer::OnScreen, "Space", true);
    in.beginFrame();
    EXPECT_EQ(virtualKey(in, "Space"), (KeyFrame{true, true, false}));
    EXPECT_FALSE(in.deviceButton("Space"));  // the device input reads its own layer only
    in.setKey(Layer::Device, "Space", true);
    in.beginFrame();
    EXPECT_EQ(virtualKey(in, "Space"), (KeyFrame{true, false, false}));
    // Device still holds the key, so letting go on the other layer gives no up. That comes below,
    // when the last layer lets go.
    in.setKey(Layer::OnScreen, "Space", false);
    in.beginFrame();
    EXPECT_EQ(virtualKey(in, "Space"), (KeyFrame{true, false, false}));
    in.setKey(Layer::Device, "Space", false);
    in.beginFrame();
    EXPECT_EQ(virtualKey(in, "Space"), (KeyFrame{false, false, true}));
}

TEST(InputTest, AxesTakeTheLargerDeflectionOfTheTwoLayersWithinMinusOneToOne) {
    struct Case {
        float device, onScreen, merged;
    };
    // The sign survives the merge: 0.3 against -0.8 gives -0.8, because 0.8 is the larger size.
    // Values outside the range are cut, so 3 becomes 1 and -5 becomes -1.
    for (Case c : {Case{0, 1, 1}, Case{-1, 0, -1}, Case{0.3f, -0.8f, -0.8f}, Case{0.9f, -0.2f, 0.9f},
                   Case{3, 0, 1}, Case{0, -5, -1}}) {
        Input in;
        in.setAxis(Layer::Device, "Horizontal", c.device);
        in.setAxis(Layer::OnScreen, "Horizontal", c.onScreen);
        in.beginFrame();
        EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), c.merged) << c.device << " / " << c.onScreen;
        // The limit holds for the device layer by itself too, not just for the merged result.
        EXPECT_LE(std::fabs(in.deviceAxis("Horizontal")), 1.0f);
    }
    Input in;
    // An axis that was never written reads as 0.
    EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 0.0f);
    // No beginFrame() follows this write: an axis has no press or release to work out, and its
    // value can be read at once.
    in.setAxis(Layer::Device, "HorizontalDirection", -0.5f);
    EXPECT_FLOAT_EQ(in.deviceAxis("HorizontalDirection"), -0.5f);
}

TEST(InputTest, DeviceButtonsHaveTheirOwnPressFrame) {
    Input in;
    in.setKey(Layer::Device, "Jump", true);
    in.beginFrame();
    EXPECT_TRUE(in.deviceButton("Jump"));
    EXPECT_TRUE(in.deviceButtonDown("Jump"));
    in.beginFrame();
    EXPECT_TRUE(in.deviceButton("Jump"));
    EXPECT_FALSE(in.deviceButtonDown("Jump"));
    // A button that was never set reads as not pressed.
    EXPECT_FALSE(in.deviceButtonDown("Submit"));
}

TEST(InputTest, PointerButtonsAndPosition) {
    Input in;
    in.setPointerPosition({120, 45});
    in.setPointerButton(0, true);
    in.setPointerButton(7, true);  // out of range: ignored
    in.beginFrame();
    EXPECT_EQ(in.pointerPosition(), Vec2(120, 45));
    EXPECT_TRUE(in.pointerButton(0));
    EXPECT_TRUE(in.pointerButtonDown(0));
    EXPECT_FALSE(in.pointerButton(1));
    // Reading button 7 is as harmless as setting it: the answer is false.
    EXPECT_FALSE(in.pointerButton(7));
    in.beginFrame();
    EXPECT_TRUE(in.pointerButton(0));
    EXPECT_FALSE(in.pointerButtonDown(0));
    in.setPointerButton(0, false);
    in.beginFrame();
    EXPECT_TRUE(in.pointerButtonUp(0));
    EXPECT_FALSE(in.pointerButton(0));
    // A click between frames is one frame of press.
    in.setPointerButton(1, true);
    in.setPointerButton(1, false);
    in.beginFrame();
    EXPECT_TRUE(in.pointerButtonDown(1));
    in.beginFrame();
    EXPECT_TRUE(in.pointerButtonUp(1));
}

TEST(InputTest, ReleaseAllLetsGoOfEveryKeyAxisAndButton) {
    Input in;
    in.setKey(Layer::Device, "Space", true);
    in.setKey(Layer::OnScreen, "E", true);
    in.setAxis(Layer::Device, "Horizontal", 1);
    in.setPointerButton(0, true);
    // Lets one frame see everything held, so that the release below shows up as a change.
    in.beginFrame();
    // Clears both layers and the pointer buttons. The next frame reports ordinary releases, so
    // code waiting for an up still gets it.
    in.releaseAll();
    in.beginFrame();
    EXPECT_EQ(virtualKey(in, "Space"), (KeyFrame{false, false, true}));
    EXPECT_FALSE(in.getKey("E"));
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(in.pointerButtonUp(0));
}

}  // namespace
}  // namespace bm
