#pragma once
// A key cap drawn in the world, centred on its object, showing the control to
// press for the input name `button` ("E") on the device the player is using:
// "E" on the keyboard, "B" on an Xbox-style pad, "Circle" on a PlayStation-
// style one (Input::controlLabel). The cap widens with the label. Drawn with
// the sprites, by `sortingOrder`; nothing while disabled or inactive.
#include <string>

#include "core/data/type_registry.h"
#include "core/scene/component.h"

namespace bm {

class ButtonPrompt : public Component {
public:
    static void reflect(ClassBuilder<ButtonPrompt>& c);

    std::string button = "E";  // an input name of the virtual or device input
    float height = 0.6f;       // world units, of the cap
    Color capColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color textColor{0.125f, 0.19f, 0.25f, 1.0f};
    int sortingOrder = 0;
};

}  // namespace bm
