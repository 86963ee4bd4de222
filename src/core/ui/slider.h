#pragma once
// A horizontal slider: its value runs from `minValue` at the left edge of its
// RectTransform to `maxValue` at the right. The value always lies within the
// range (and is a whole number with `wholeNumbers`): setting it, or changing
// the range, moves it inside. A change made by a drag or by setValue calls the
// bound operations of `onValueChanged` (with the new value as a float where a
// binding gives no argument of its own) and then the code listeners.
// Values set from content and by setValueWithoutNotify call nothing.
#include <functional>
#include <vector>

#include "core/data/type_registry.h"
#include "core/scene/component.h"
#include "core/ui/bound_operation.h"

namespace bm {

class Slider : public Component {
public:
    static void reflect(ClassBuilder<Slider>& c);

    bool interactable = true;
    std::vector<BoundOperation> onValueChanged;
    std::vector<std::function<void(float)>> valueListeners;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    float value() const { return value_; }
    // Where the value sits in the range, 0..1 (0 for an empty range).
    float normalizedValue() const;

    void setMinValue(float min);
    void setMaxValue(float max);
    void setWholeNumbers(bool whole);
    void setValue(float v);
    void setValueWithoutNotify(float v);
    void setNormalizedValue(float t);

    // A drag at screen x (pixels) across the slider's rect.
    void dragTo(float screenX);

private:
    float fit(float v) const;
    void notify();

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

}  // namespace bm
