/*
 * Lays out touch buttons, remembers which control each pointer holds and feeds the result to the
 * OnScreen layer of Input. press, move and release update held_ and then call write, which derives
 * both axes and the key releases from it; key presses are set directly in press and move. Since
 * held_ is kept per pointer, several fingers can hold controls at once. draw reads the same places
 * and held state.
 */
#include "app/sdl/on_screen_controls.h"

#include "core/render/render_list.h"
#include "core/render/render_view.h"

namespace bm {

namespace {
// Sizes in logical pixels, big enough for a thumb on a phone held sideways.
constexpr float kArrow = 84.0f;
constexpr float kButton = 96.0f;
constexpr float kMargin = 24.0f;
// The pause button sits left of the HUD's item slot (64 pixels wide, 20 from the right edge).
constexpr float kPause = 64.0f;
// The slot's margin and width plus a 16-pixel gap make 100, so the button ends 100 pixels from the
// right edge.
constexpr float kPauseRight = 20.0f + 64.0f + 16.0f;
constexpr Color kIdle{1.0f, 1.0f, 1.0f, 0.22f};
constexpr Color kHeld{1.0f, 1.0f, 1.0f, 0.5f};
constexpr Color kMark{1.0f, 1.0f, 1.0f, 0.8f};

// The arrows give null because they drive the axes in write, not keys; callers that may pass an
// arrow must test for it.
const char* keyOf(OnScreenControls::Control c) {
    switch (c) {
        case OnScreenControls::Control::Jump:
            return "Space";
        case OnScreenControls::Control::Talk:
            return "E";
        case OnScreenControls::Control::Fire:
            return "Delete";
        case OnScreenControls::Control::Pause:
            return "Escape";
        default:
            return nullptr;
    }
}
}  // namespace

OnScreenControls::OnScreenControls() {
    // Positions are measured from the screen's edges. With a height of 575, cy is 575 - 24 - 168 =
    // 383, so the Down arrow spans 467 to 551 and ends one margin above the bottom.
    const float h = RenderView::kHeight, w = RenderView::kWidth;
    // The cross: the arrows around an empty middle square.
    const float cx = kMargin + kArrow, cy = h - kMargin - 2.0f * kArrow;
    places_ = {
        {Control::Left, {cx - kArrow, cy, kArrow, kArrow}, "<"},
        {Control::Right, {cx + kArrow, cy, kArrow, kArrow}, ">"},
        {Control::Up, {cx, cy - kArrow, kArrow, kArrow}, "^"},
        {Control::Down, {cx, cy + kArrow, kArrow, kArrow}, "v"},
        // Jump under the right thumb, talk and fire above it.
        {Control::Jump, {w - kMargin - kButton, h - kMargin - kButton, kButton, kButton}, "Jump"},
        {Control::Fire, {w - 2.0f * (kMargin + kButton), h - kMargin - kButton, kButton, kButton}, "Fire"},
        {Control::Talk, {w - kMargin - kButton, h - 2.0f * (kMargin + kButton), kButton, kButton}, "Talk"},
        {Control::Pause, {w - kPauseRight - kPause, 16.0f, kPause, kPause}, "II"},
    };
}

// Takes the key name that game input uses and gives the button's label, so "Space" yields "Jump".
// Names without a button give an empty string.
std::string OnScreenControls::labelFor(std::string_view inputName) const {
    for (const Place& p : places_)
        if (const char* key = keyOf(p.control); key && inputName == key) return p.label;
    return {};
}

// While the controls are hidden nothing is hit, so press refuses the touch and a move lets go of
// what its pointer held.
const OnScreenControls::Place* OnScreenControls::hit(Vec2 point) const {
    if (!visible_) return nullptr;
    for (const Place& p : places_)
        if (p.rect.contains(point)) return &p;
    return nullptr;
}

bool OnScreenControls::isHeld(Control c) const {
    for (auto& [pointer, held] : held_)
        if (held == c) return true;
    return false;
}

// The result tells the caller whether the touch landed on a control; when false, neither held_ nor
// `input` has changed.
bool OnScreenControls::press(int64_t pointer, Vec2 point, Input& input) {
    const Place* p = hit(point);
    if (!p) return false;
    held_[pointer] = p->control;
    // Written at once, so a tap shorter than a frame still counts as a press.
    if (const char* key = keyOf(p->control)) input.setKey(Input::Layer::OnScreen, key, true);
    write(input);
    return true;
}

void OnScreenControls::move(int64_t pointer, Vec2 point, Input& input) {
    auto it = held_.find(pointer);
    // A touch that began off the controls is not tracked, so sliding onto a button later does not
    // press it.
    if (it == held_.end()) return;
    const Place* p = hit(point);
    // Sliding onto another arrow steers; sliding off every control lets go.
    if (!p)
        held_.erase(it);
    else if (p->control != it->second) {
        // The old control is let go by write below, unless another finger still holds it.
        it->second = p->control;
        if (const char* key = keyOf(p->control)) input.setKey(Input::Layer::OnScreen, key, true);
    }
    write(input);
}

void OnScreenControls::release(int64_t pointer, Input& input) {
    // The pointer is erased before write looks at held_. One that held nothing leaves the input
    // untouched.
    if (held_.erase(pointer)) write(input);
}

void OnScreenControls::releaseAll(Input& input) {
    held_.clear();
    // With nothing held, this sets both axes to 0 and releases all four keys.
    write(input);
}

// Opposite arrows held together cancel to 0. Keys are only released here, never pressed: with two
// fingers on Jump, lifting one leaves Space down until the second goes too.
void OnScreenControls::write(Input& input) const {
    const float horizontal = (isHeld(Control::Right) ? 1.0f : 0.0f) - (isHeld(Control::Left) ? 1.0f : 0.0f);
    const float vertical = (isHeld(Control::Up) ? 1.0f : 0.0f) - (isHeld(Control::Down) ? 1.0f : 0.0f);
    input.setAxis(Input::Layer::OnScreen, "Horizontal", horizontal);
    input.setAxis(Input::Layer::OnScreen, "Vertical", vertical);
    for (Control c : {Control::Jump, Control::Talk, Control::Fire, Control::Pause})
        if (!isHeld(c)) input.setKey(Input::Layer::OnScreen, keyOf(c), false);
}

void OnScreenControls::draw(RenderList& list) const {
    if (!visible_) return;
    for (const Place& p : places_) {
        const Color back = isHeld(p.control) ? kHeld : kIdle;
        list.addRect(DrawItem::Layer::Overlay, {p.rect.x, p.rect.y}, {p.rect.width, p.rect.height}, back);
        const Vec2 c = p.rect.center();
        // A quarter of the width, so an arrow's mark is 42 pixels across in its 84-pixel square.
        const float r = p.rect.width * 0.25f;
        switch (p.control) {
            case Control::Left:
                list.addTriangle(DrawItem::Layer::Overlay, {c.x - r, c.y}, {c.x + r, c.y - r}, {c.x + r, c.y + r},
                                 kMark);
                break;
            case Control::Right:
                list.addTriangle(DrawItem::Layer::Overlay, {c.x + r, c.y}, {c.x - r, c.y + r}, {c.x - r, c.y - r},
                                 kMark);
                break;
            case Control::Up:
                list.addTriangle(DrawItem::Layer::Overlay, {c.x, c.y - r}, {c.x + r, c.y + r}, {c.x - r, c.y + r},
                                 kMark);
                break;
            case Control::Down:
                list.addTriangle(DrawItem::Layer::Overlay, {c.x, c.y + r}, {c.x - r, c.y - r}, {c.x + r, c.y - r},
                                 kMark);
                break;
            // The controls that act as keys show their label instead of a triangle.
            default:
                list.addText(DrawItem::Layer::Overlay, {p.rect.x, p.rect.y}, {p.rect.width, p.rect.height}, p.label, 22,
                             kMark, {1, 1});
        }
    }
}

}  // namespace bm
