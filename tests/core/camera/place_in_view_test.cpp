#include "core/camera/place_in_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/data/object_template.h"
#include "core/data/scene_loader.h"
#include "core/engine/engine.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

// A 25 x 12 view (6 up, 1250 x 600 pixels) centred on (12.5, 8), and a light that may be made
// anywhere in 20 x 15 units about the origin.
constexpr const char* kCamera = R"({"name": "Main Camera", "tag": "MainCamera", "position": [12.5, 8],
    "components": [{"type": "Camera", "fields": {"orthographicSize": 6, "screenSize": [1250, 600]}}]})";

class PlaceInViewTest : public ::testing::Test {
protected:
    PlaceInViewTest() {
        auto light = std::make_shared<ObjectTemplate>();
        light->name = "light";
        light->root = nlohmann::json::parse(R"({"name": "Light", "components": [
            {"type": "PlaceInView", "fields": {"area": [20, 15], "fill": [0.9, 0.9]}}]})");
        f.engine().assets().add<ObjectTemplate>("light", std::shared_ptr<const ObjectTemplate>(light));
    }
    // Where a light made at `at` is when its maker gets it back.
    Vec2 made(Vec2 at) {
        GameObject* o = f.engine().instantiate(*f.engine().assets().get<ObjectTemplate>("light", error_), at);
        EXPECT_NE(o, nullptr) << error_;
        return o ? o->transform().position() : Vec2{};
    }

    test::SceneFixture f;
    std::string error_;
};

TEST_F(PlaceInViewTest, AThingMadeAnywhereInTheAreaLandsAtTheSameSpotOfTheView) {
    f.load(std::string(R"({"objects": [)") + kCamera + "]}");
    struct Case {
        Vec2 at, expected;
    } cases[] = {
        {{0, 0}, {12.5f, 8.0f}},            // the middle of the area: the middle of the view
        {{-20, -15}, {1.25f, 2.6f}},        // its corner: 0.9 of the way to the view's corner
        {{19, 14}, {23.1875f, 13.04f}},     // the farthest whole-number spot the other way
        {{10, -7.5f}, {18.125f, 5.3f}},     // half way out on each axis
        {{100, -40}, {23.75f, 2.6f}},       // past the area: on its edge, still in view
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        const Vec2 p = made(c.at);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
        EXPECT_GT(p.x, 0.0f);
        EXPECT_LT(p.x, 25.0f);
        EXPECT_GT(p.y, 2.0f);
        EXPECT_LT(p.y, 14.0f);
    }
    // Each axis has its own share of the view: half the width, a fifth of the height.
    GameObject* narrow = f.engine().instantiate(*f.engine().assets().get<ObjectTemplate>("light", error_), {20, -15}, 0.0f,
                                                [](GameObject& o) { o.getComponent<PlaceInView>()->fill = {0.5f, 0.2f}; });
    ASSERT_NE(narrow, nullptr) << error_;
    EXPECT_NEAR(narrow->transform().position().x, 18.75f, 1e-4f);
    EXPECT_NEAR(narrow->transform().position().y, 6.8f, 1e-4f);
}

TEST_F(PlaceInViewTest, OnlyTheMakingPlacesItAndWithoutACameraItStaysWhereItWasMade) {
    EXPECT_EQ(made({-20, 3}), (Vec2{-20, 3})) << "no camera";

    f.load(std::string(R"({"objects": [)") + kCamera + "]}");
    GameObject* light = f.engine().instantiate(*f.engine().assets().get<ObjectTemplate>("light", error_), {0, 0});
    ASSERT_NE(light, nullptr) << error_;
    f.engine().graph().findByName("Main Camera")->transform().setPosition({40, 8});
    light->transform().setPosition({3, 4});
    f.step(3);
    EXPECT_EQ(light->transform().position(), (Vec2{3, 4})) << "the camera's moves and later places are left alone";
}

TEST_F(PlaceInViewTest, AnAreaOfNoSizeOrAFillOutsideTheViewIsRefused) {
    struct Case {
        const char* fields;
        const char* expected;
    } cases[] = {
        {R"({"area": [0, 15]})", "field 'area': expected a width and a height above 0"},
        {R"({"area": [20, -1]})", "field 'area'"},
        {R"({"fill": [1.5, 0.5]})", "field 'fill': expected two shares from 0 to 1"},
        {R"({"fill": [0.5, -0.1]})", "field 'fill'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        std::string error = "(loaded without error)";
        try {
            f.engine().loader().buildScene(
                nlohmann::json::parse(std::string(R"({"objects": [{"id": "it", "components": [{"type": "PlaceInView", "fields": )") +
                                      c.fields + "}]}]}"),
                "scenes/room.json", 0);
        } catch (const LoadError& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace bm
