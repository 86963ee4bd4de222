/*
 * Holds a number inside a range and reports its changes. Every setter passes the value through
 * fit(), so the range rule lives in one place. Drags and normalized values go through setValue,
 * which notifies; the range setters and setValueWithoutNotify store the fitted value silently.
 */
#include "core/ui/slider.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/engine/engine.h"
#include "core/ui/rect_transform.h"

namespace bm {

void Slider::reflect(ClassBuilder<Slider>& c) {
    c.field("interactable", &Slider::interactable);
    c.property("minValue", &Slider::minValue, &Slider::setMinValue);
    c.property("maxValue", &Slider::maxValue, &Slider::setMaxValue);
    c.property("wholeNumbers", &Slider::wholeNumbers, &Slider::setWholeNumbers);
    c.property("value", &Slider::value, &Slider::setValueWithoutNotify);
    c.field("onValueChanged", &Slider::onValueChanged);
}

float Slider::fit(float v) const {
    if (std::isnan(v)) v = min_;
    // An inverted range (min above max) holds its minimum only.
    v = std::max(min_, std::min(v, max_));
    // Rounding can leave a range with fractional ends, hence the second clamp: with 0 to 2.5, the
    // value 2.5 rounds to 3 and comes back to 2.5.
    if (wholeNumbers_) v = std::max(min_, std::min(std::round(v), max_));
    return v;
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::setMinValue(float min) {
    min_ = min;
    value_ = fit(value_);
}

void Slider::setMaxValue(float max) {
    max_ = max;
    value_ = fit(value_);
}

void Slider::setWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    value_ = fit(value_);
}

// Fits to the range in force at this moment: 50 set while the maximum is still 1 becomes 1, and
// raising the maximum later does not bring it back.
void Slider::setValueWithoutNotify(float v) { value_ = fit(v); }

void Slider::setValue(float v) {
    float before = value_;
    value_ = fit(v);
    // Compared after fitting, so dragging on past an end does not notify again.
    if (value_ != before) notify();
}

void Slider::setNormalizedValue(float t) {
    t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    setValue(min_ + t * (max_ - min_));
}

void Slider::dragTo(float screenX) {
    const RectTransform* rt = gameObject().getComponent<RectTransform>();
    if (!rt) return;
    UiRect r = rt->screenRect();
    if (r.width <= 0.0f) return;
    // A press at x 150 on a rect from 100 to 300 gives 0.25; positions outside the rect are
    // clamped to an end.
    setNormalizedValue((screenX - r.x) / r.width);
}

void Slider::notify() {
    const std::string caller = "Slider on '" + gameObject().path() + "'";
    BoundOperation::callAll(engine(), onValueChanged, caller, Arg{value_});
    // Loops over a copy, because a listener may add or remove listeners while it runs.
    const auto listeners = valueListeners;
    for (const auto& listener : listeners) {
        // Caught per listener, so one that throws does not keep the later ones from being called.
        try {
            listener(value_);
        } catch (const std::exception& e) {
            engine().log().error(caller + ": value listener: " + e.what());
        } catch (...) {
            engine().log().error(caller + ": value listener: unknown exception");
        }
    }
}

}  // namespace bm
