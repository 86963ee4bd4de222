/*
 * Checks the text shown to the player for a control and the tracking of the device that decides
 * it. Bindings list keys, pad buttons and optionally an on-screen button for a control name.
 * InputDevices remembers the connected pads and which of keyboard, pad or touch screen was used
 * last. Input joins the two, so the same control name gives another label as soon as the device in
 * use changes. A device without a binding falls back to the key, and a control without a key to
 * its own name.
 */
#include "core/input/control_labels.h"

#include <gtest/gtest.h>

#include "core/input/input.h"

namespace bm {
namespace {

TEST(ControlLabels, PadsNameTheirButtonsTheirOwnWay) {
    struct Case {
        const char* button;
        PadStyle style;
        const char* label;
    } cases[] = {
        {"a", PadStyle::Xbox, "A"},
        {"b", PadStyle::Xbox, "B"},
        {"x", PadStyle::Xbox, "X"},
        {"y", PadStyle::Xbox, "Y"},
        {"a", PadStyle::PlayStation, "Cross"},
        {"b", PadStyle::PlayStation, "Circle"},
        {"x", PadStyle::PlayStation, "Square"},
        {"y", PadStyle::PlayStation, "Triangle"},
        {"start", PadStyle::Xbox, "Menu"},
        {"start", PadStyle::PlayStation, "Options"},
        {"start", PadStyle::Nintendo, "+"},
        {"start", PadStyle::Generic, "Start"},
        {"leftshoulder", PadStyle::PlayStation, "L1"},
        {"b", PadStyle::Generic, "B"},
        {"misc1", PadStyle::Xbox, "misc1"},  // a button without a known print keeps SDL's name
    };
    // The style is cast to int because a scoped enum cannot be streamed into the failure message.
    for (const Case& c : cases)
        EXPECT_EQ(ControlLabels::padButtonLabel(c.button, c.style), c.label) << c.button << " " << int(c.style);
    EXPECT_EQ(ControlLabels::keyLabel("Return"), "Enter");
    EXPECT_EQ(ControlLabels::keyLabel("Escape"), "Esc");
    // A key without a special label is shown under its own name.
    EXPECT_EQ(ControlLabels::keyLabel("E"), "E");
}

TEST(ControlLabels, TheDeviceInUseChoosesTheLabelAndTheKeyboardIsTheFallback) {
    ControlLabels labels;
    // The first list holds keys and the second pad buttons; "b" comes before "y", so it gives the
    // pad label.
    labels.bind("E", {{"E"}, {"b", "y"}});
    labels.bind("Submit", {{"Return"}, {}});
    labels.bind("PadOnly", {{}, {"x"}});
    // A default value means neither pad nor touch, which stands for the keyboard.
    const InputDevices::InUse keyboard{};
    const InputDevices::InUse xbox{true, PadStyle::Xbox};
    const InputDevices::InUse ps{true, PadStyle::PlayStation};
    EXPECT_EQ(labels.label("E", keyboard), "E");
    EXPECT_EQ(labels.label("E", xbox), "B") << "the first pad button bound";
    EXPECT_EQ(labels.label("E", ps), "Circle");
    EXPECT_EQ(labels.label("Submit", ps), "Enter") << "no pad button: the key";
    EXPECT_EQ(labels.label("PadOnly", keyboard), "PadOnly") << "nothing on the keyboard: the name";
    // A name that was never bound is returned unchanged, even with a pad in use.
    EXPECT_EQ(labels.label("Unbound", xbox), "Unbound");
    // Rebinding replaces the whole entry.
    labels.bind("E", {{"F"}, {"y"}});
    EXPECT_EQ(labels.label("E", keyboard), "F");
    EXPECT_EQ(labels.label("E", ps), "Triangle");
}

TEST(InputDevices, APadIsInUseFromPlugInOrPressUntilAKeyOrItsRemoval) {
    InputDevices d;
    EXPECT_FALSE(d.inUse().pad) << "no pad: the keyboard";
    d.padAdded(7, PadStyle::PlayStation, "DualShock");
    EXPECT_TRUE(d.inUse().pad);
    EXPECT_EQ(d.inUse().style, PadStyle::PlayStation);
    d.padAdded(7, PadStyle::PlayStation, "DualShock");
    EXPECT_EQ(d.pads().size(), 1u) << "reported twice, kept once";
    d.padAdded(9, PadStyle::Xbox, "Xbox pad");
    EXPECT_EQ(d.inUse().style, PadStyle::Xbox) << "the newest pad";
    // Only the device in use changes here. Both pads stay connected, which is why the press on pad
    // 7 below can bring it back.
    d.keyboardUsed();
    EXPECT_FALSE(d.inUse().pad);
    d.padUsed(7);
    EXPECT_EQ(d.inUse().style, PadStyle::PlayStation) << "a press makes a pad the one in use";
    d.padUsed(42);
    EXPECT_EQ(d.inUse().style, PadStyle::PlayStation) << "an unknown pad changes nothing";
    d.padRemoved(9);
    EXPECT_EQ(d.inUse().style, PadStyle::PlayStation) << "another pad went away";
    // With pad 9 already gone, removing pad 7 leaves an empty list and no pad to switch to.
    d.padRemoved(7);
    EXPECT_FALSE(d.inUse().pad) << "the pad in use went away: back to the keyboard";
    EXPECT_TRUE(d.pads().empty());
    // Pad 9 was known earlier, but its removal makes it as unknown as 42 above.
    d.padUsed(9);
    EXPECT_FALSE(d.inUse().pad) << "a removed pad is not used";
}

TEST(InputDevices, TheTouchScreenIsInUseFromATouchUntilAKeyOrAPad) {
    InputDevices d;
    d.touchUsed();
    EXPECT_TRUE(d.inUse().touch);
    EXPECT_FALSE(d.inUse().pad);
    d.keyboardUsed();
    EXPECT_FALSE(d.inUse().touch);
    d.touchUsed();
    // Pad and touch exclude each other: the last one used or plugged in clears the other flag.
    d.padAdded(3, PadStyle::Xbox, "pad");
    EXPECT_FALSE(d.inUse().touch) << "plugging a pad in";
    EXPECT_TRUE(d.inUse().pad);
    d.touchUsed();
    EXPECT_TRUE(d.inUse().touch) << "a touch after the pad";
    // The pad is still connected but touch took over, so its removal must not fall back to the
    // keyboard.
    d.padRemoved(3);
    EXPECT_TRUE(d.inUse().touch) << "a pad not in use went away";
}

TEST(InputDevices, InputNamesTheControlForTheDeviceInUse) {
    Input input;
    input.controlLabels().bind("Jump", {{"Space"}, {"a"}});
    EXPECT_EQ(input.controlLabel("Jump"), "Space");
    input.devices().padAdded(1, PadStyle::PlayStation, "pad");
    EXPECT_EQ(input.controlLabel("Jump"), "Cross");
    input.devices().padRemoved(1);
    EXPECT_EQ(input.controlLabel("Jump"), "Space");
    // On the touch screen: the on-screen button that presses it, or the key when none does.
    input.controlLabels().bind("Space", {{"Space"}, {"a"}, "Jump"});
    input.devices().touchUsed();
    EXPECT_EQ(input.controlLabel("Space"), "Jump");
    EXPECT_EQ(input.controlLabel("Jump"), "Space");
    input.devices().keyboardUsed();
    EXPECT_EQ(input.controlLabel("Space"), "Space");
}

}  // namespace
}  // namespace bm
