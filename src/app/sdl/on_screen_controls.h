#pragma once
// Touch controls drawn over the game: a cross of arrows at the bottom left
// (the axes "Horizontal" and "Vertical"), three round-ish buttons at the
// bottom right (jump = Space, talk = E, fire = Delete) and a pause button at
// the top right, beside the HUD's item slot (Escape: it opens the pause menu,
// and in the menu it resumes, as the key does). They write the
// on-screen layer of the input, which the virtual input merges with the keys.
// Any number of fingers (or the mouse) may hold controls at once; a finger
// that slides from one control to another moves with it. Positions are
// logical screen pixels (1200 × 575, y down).
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/input/input.h"
#include "core/ui/ui_rect.h"

namespace bm {

class RenderList;

class OnScreenControls {
public:
    enum class Control { Left, Right, Up, Down, Jump, Talk, Fire, Pause };
    struct Place {
        Control control;
        UiRect rect;
        const char* label;
    };

    OnScreenControls();

    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

    // The control under a point, if any.
    const Place* hit(Vec2 point) const;
    // A pointer (finger id, or -1 for the mouse) went down, moved or went up.
    // Returns true when the point is on a control, so the caller can keep it
    // from the game's own pointer.
    bool press(int64_t pointer, Vec2 point, Input& input);
    void move(int64_t pointer, Vec2 point, Input& input);
    void release(int64_t pointer, Input& input);
    // Lets go of everything (focus lost, controls hidden).
    void releaseAll(Input& input);
    bool holds(int64_t pointer) const { return held_.count(pointer) != 0; }
    bool isHeld(Control c) const;

    const std::vector<Place>& places() const { return places_; }
    // The label of the control that presses the key `inputName` ("Talk" for "E"); empty when
    // no control does. A prompt shows it while the player uses the touch screen.
    std::string labelFor(std::string_view inputName) const;
    // Adds the controls to the overlay; held ones are brighter.
    void draw(RenderList& list) const;

private:
    void write(Input& input) const;

    std::vector<Place> places_;
    std::map<int64_t, Control> held_;
    bool visible_ = false;
};

}  // namespace bm
