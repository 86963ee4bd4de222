#pragma once
// A button: a pointer press that starts and ends inside it calls its bound
// operations (`onClick`, from content) and then its code listeners, in order
// (UiSystem does the pointer work). A button that is not interactable, or not
// active and enabled, ignores presses and still blocks the widgets under it.
// Its look is the Image on the same object; `isPressed` lets the renderer
// darken it while the pointer holds it. `shortcut`, a key of the virtual input
// ("Escape"), clicks it too when the key goes down, from the frame after the
// button appeared on: the press that opened its panel does not also click it,
// and not while a modal canvas is open above the button's own canvas.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/data/type_registry.h"
#include "core/scene/component.h"
#include "core/ui/bound_operation.h"

namespace bm {

class Button : public Component {
public:
    static void reflect(ClassBuilder<Button>& c);

    bool interactable = true;
    // Drawn instead of the Image's sprite while not interactable (a padlock); empty: the
    // Image's sprite, faded.
    std::string disabledSprite;
    std::vector<BoundOperation> onClick;
    std::string shortcut;  // empty: none
    std::vector<std::function<void()>> clickListeners;

    // Runs the click now, as a completed press does; false (and nothing runs) when the
    // button cannot be clicked.
    bool click();
    bool canBeClicked() const { return interactable && isActiveAndEnabled(); }
    bool isPressed() const { return pressed_; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class UiSystem;
    bool pressed_ = false;
    uint64_t shownAtFrame_ = 0;
};

}  // namespace bm
