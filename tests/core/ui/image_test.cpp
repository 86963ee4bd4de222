/*
 * Checks that an image keeps its fill amount within 0 and 1, whether set by a call or loaded from
 * a scene. It also checks that the dump shows the values the image holds and that an unknown fill
 * method stops the load.
 */
#include "core/ui/image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/scene_fixture.h"

namespace bm {
namespace {

TEST(ImageTest, FillAmountStaysWithinZeroAndOne) {
    // NaN needs its own row because every ordered comparison with it is false, so a simple clamp
    // can let it through; here it must become 0. Infinity is cut to 1 like any value that is too
    // large.
    struct Case {
        float set;
        float kept;
    } cases[] = {{0.25f, 0.25f},       {0.0f, 0.0f}, {1.0f, 1.0f},
                 {-0.5f, 0.0f},        {1.7f, 1.0f}, {std::numeric_limits<float>::infinity(), 1.0f},
                 {std::nanf(""), 0.0f}};
    test::SceneFixture f;
    Image& image = f.object("Heart").addComponent<Image>();
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f) << "a new image is full";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        image.setFillAmount(c.set);
        EXPECT_FLOAT_EQ(image.fillAmount(), c.kept);
    }
}

TEST(ImageTest, ContentIsClampedTooAndTheDumpShowsTintFillAndSprite) {
    test::SceneFixture f;
    auto roots = f.load(R"({"objects": [{"name": "Bar", "components": [{"type": "Image", "fields":
        {"sprite": "heart_full", "color": [1, 0, 0, 1], "fillAmount": 3, "fillMethod": "radial"}}]}]})");
    Image& image = *roots[0]->getComponent<Image>();
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
    EXPECT_EQ(image.fillMethod, FillMethod::Radial);
    // The scene asks for 3, and the dump reports the clamped 1.0.
    EXPECT_EQ(f.field(image, "fillAmount"), 1.0);
    EXPECT_EQ(f.field(image, "sprite"), "heart_full");
    EXPECT_EQ(f.field(image, "color"), nlohmann::json::parse("[1, 0, 0, 1]"));
    EXPECT_EQ(f.field(image, "fillMethod"), "radial");
}

TEST(ImageTest, AnUnknownFillMethodIsALoadErrorNamingTheField) {
    test::SceneFixture f;
    try {
        f.load(
            R"({"objects": [{"name": "Bar", "components": [{"type": "Image", "fields": {"fillMethod": "spiral"}}]}]})");
        ADD_FAILURE() << "loaded";
    } catch (const LoadError& e) {
        // This object has no id, so the message gives its name, Bar.
        EXPECT_NE(std::string(e.what()).find("snippet: object 'Bar': field 'fillMethod'"), std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace bm
