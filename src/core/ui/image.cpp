/*
 * Binds the image's fields to their content names and guards the fill amount.
 */
#include "core/ui/image.h"

#include <algorithm>
#include <cmath>

namespace bm {

void Image::reflect(ClassBuilder<Image>& c) {
    c.field("sprite", &Image::sprite);
    c.field("color", &Image::color);
    c.property("fillAmount", &Image::fillAmount, &Image::setFillAmount);
    c.field("fillMethod", &Image::fillMethod);
    c.field("raycastTarget", &Image::raycastTarget);
}

// NaN is tested first because its comparisons are false, so std::clamp would hand it back.
void Image::setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

}  // namespace bm
