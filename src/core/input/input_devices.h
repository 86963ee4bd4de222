#pragma once
// The game pads plugged in and the device the player is using now, so that
// prompts can name the right buttons. The front end reports pads as they come
// and go (at start-up too) and which device each press came from; a pad is in
// use from the moment it is plugged in or pressed, the keyboard from the moment
// a key is pressed, the touch screen from the moment a finger touches it (its
// on-screen controls are what the player presses then). When the pad in use goes
// away the prompts fall back to the keyboard until another pad is pressed.
#include <cstdint>
#include <string>
#include <vector>

namespace bm {

// How a pad labels its buttons.
enum class PadStyle {
    Xbox,         // A B X Y, and pads that copy it
    PlayStation,  // Cross Circle Square Triangle
    Nintendo,     // B A Y X by position (SDL reports its buttons by label)
    Generic,      // unknown: SDL's own names
};

class InputDevices {
public:
    struct Pad {
        int64_t id = 0;
        PadStyle style = PadStyle::Generic;
        std::string name;
    };
    struct InUse {
        bool pad = false;  // false: keyboard (and mouse, touch)
        PadStyle style = PadStyle::Generic;
        bool touch = false;  // the on-screen controls
    };

    // A pad already known is not added twice (SDL reports the pads present at start-up, and
    // may report one again).
    void padAdded(int64_t id, PadStyle style, std::string name);
    void padRemoved(int64_t id);
    void padUsed(int64_t id);
    void keyboardUsed();
    void touchUsed();

    const std::vector<Pad>& pads() const { return pads_; }
    InUse inUse() const;

private:
    std::vector<Pad> pads_;
    int64_t inUse_ = kKeyboard;
    static constexpr int64_t kKeyboard = -1;
    static constexpr int64_t kTouch = -2;
};

}  // namespace bm
