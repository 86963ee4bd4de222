#pragma once
// An image widget: a sprite (by its content name; empty draws a plain
// rectangle) tinted by `color`, drawn inside its object's RectTransform and
// filled to `fillAmount` (kept within 0..1) the way `fillMethod` says.
// With `raycastTarget` it takes pointer presses, so a panel background stops
// presses from reaching the widgets under it.
#include <string>

#include "core/data/type_registry.h"
#include "core/scene/component.h"
#include "core/ui/fill_method.h"

namespace bm {

class Image : public Component {
public:
    static void reflect(ClassBuilder<Image>& c);

    std::string sprite;
    Color color{};
    FillMethod fillMethod = FillMethod::Horizontal;
    bool raycastTarget = true;

    float fillAmount() const { return fillAmount_; }
    // Values outside 0..1 are clamped; a value that is not a number counts as 0.
    void setFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace bm
