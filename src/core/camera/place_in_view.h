#pragma once
// Puts its object inside the main camera's view when it is made. Its position at that moment
// is read as a spot of an `area` (half-width and half-height, world units, about the origin):
// the object goes to the same spot of the view, shrunk on each axis to `fill` of the view's
// half-size, so things made at spots picked over a wide area (a light at a random place) are
// all seen, spread as they were picked. A spot past the area's edge goes to the edge. The
// camera's moves after that do not move the object (so it suits a view that stays put);
// without a main camera the object stays where it was made.
//
//   view 25 x 12 centred on (12.5, 8), area (20, 15), fill (0.9, 0.9):
//   made at (-20, -15) -> (1.25, 2.6); at (0, 0) -> (12.5, 8); at (19, 14) -> (23.19, 13.04)
#include "core/data/type_registry.h"
#include "core/scene/component.h"

namespace bm {

class PlaceInView : public Component {
public:
    static void reflect(ClassBuilder<PlaceInView>& c);

    Vec2 area{1.0f, 1.0f};  // world units, above 0 on each axis
    Vec2 fill{0.9f, 0.9f};  // shares of the view's half-width and half-height, 0 to 1 each

    void awake() override;
};

}  // namespace bm
