/*
 * Checks how a Slider keeps its value legal and when it tells its listeners. A value passes
 * through clamping and, if asked for, rounding, and listeners hear it only if the kept value
 * differs from the last. The fixture records each notification in a list, and one further test
 * loads the fields from JSON.
 */
#include "core/ui/slider.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/scene_fixture.h"

namespace bm {
namespace {

// Until a test changes it, the range is 0 to 1. The fixture must stay declared before the slider
// reference, because members initialise in order and the slider is created through it.
class SliderTest : public ::testing::Test {
protected:
    test::SceneFixture f;
    Slider& slider = f.object("Volume").addComponent<Slider>();
    std::vector<float> changes;
    void SetUp() override {
        slider.valueListeners.push_back([this](float v) { changes.push_back(v); });
    }
};

TEST_F(SliderTest, TheValueIsKeptWithinTheRange) {
    slider.setMinValue(-2.0f);
    slider.setMaxValue(8.0f);
    // NaN falls to the minimum, -2. With whole numbers on, 3.6 is kept as 4 and 3.4 as 3.
    struct Case {
        float set;
        bool whole;
        float kept;
    } cases[] = {{3.25f, false, 3.25f}, {-5.0f, false, -2.0f}, {20.0f, false, 8.0f}, {std::nanf(""), false, -2.0f},
                 {3.6f, true, 4.0f},    {3.4f, true, 3.0f},    {-7.0f, true, -2.0f}, {7.9f, true, 8.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        slider.setWholeNumbers(c.whole);
        slider.setValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.kept);
    }
}

TEST_F(SliderTest, ChangingTheRangeMovesTheValueInsideWithoutNotifying) {
    slider.setMaxValue(10.0f);
    slider.setValue(9.0f);
    // Drops the entry for 9, so what follows must leave the list empty.
    changes.clear();
    slider.setMaxValue(5.0f);
    EXPECT_FLOAT_EQ(slider.value(), 5.0f);
    slider.setMinValue(6.0f);
    EXPECT_FLOAT_EQ(slider.value(), 6.0f) << "an inverted range holds its minimum";
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.0f);
    slider.setMaxValue(10.0f);
    // The range is now 6 to 10, so 2.7 clamps to the 6 already held and stays silent.
    slider.setValue(2.7f);
    slider.setWholeNumbers(true);
    EXPECT_FLOAT_EQ(slider.value(), 6.0f);
    EXPECT_EQ(changes, (std::vector<float>{}));
}

TEST_F(SliderTest, ListenersHearRealChangesOnly) {
    slider.setValue(0.5f);
    slider.setValue(0.5f);
    slider.setValue(7.0f);  // clamps to 1
    slider.setValue(2.0f);  // still 1: no change
    slider.setValueWithoutNotify(0.25f);
    // Counts as a change because the silent call above left the value at 0.25.
    slider.setNormalizedValue(0.75f);
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 1.0f, 0.75f}));
}

TEST(SliderContentTest, ContentFieldsLoadInAnyRangeAndCallNothing) {
    test::SceneFixture f;
    // The value -7.4 lies outside the default range and must be judged against -10 to -5, then
    // rounded to -7.
    auto roots = f.load(R"({"objects": [{"name": "S", "components": [{"type": "Slider", "fields":
        {"value": -7.4, "minValue": -10, "maxValue": -5, "wholeNumbers": true}}]}]})");
    Slider& s = *roots[0]->getComponent<Slider>();
    EXPECT_FLOAT_EQ(s.value(), -7.0f);
    EXPECT_FLOAT_EQ(s.minValue(), -10.0f);
    EXPECT_EQ(f.field(s, "value"), -7.0);
}

}  // namespace
}  // namespace bm
