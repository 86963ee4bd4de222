/*
 * Checks that background layers shift when the camera moves. The controller compares the camera
 * with `oldCameraPosition` in a physics step and has its listed layers change their local
 * positions by -40 * amount * step * move. Tests move the camera and then step two frames: these
 * last 1/30 s, longer than one physics step of 0.02 s, and a further step would see no new move.
 */
#include <gtest/gtest.h>

#include "core/camera/camera.h"
#include "scenery/parallax_controller.h"
#include "scenery/parallax_layer.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

using nlohmann::json;

class ParallaxTest : public ::testing::Test {
protected:
    test::SceneFixture f;
    void SetUp() override {
        // The lambda is called on the spot, so `layer` is the finished object Far. It starts at x
        // = 1, which is why the checks subtract 1.
        json layer = [](const std::string& name, float amount, float x) {
            return json{{"name", name},
                        {"position", {x, 0}},
                        {"components", {{{"type", "ParallaxLayer"}, {"fields", {{"parallaxAmount", amount}}}}}}};
        }("Far", 0.5f, 1.0f);
        // Plain has no layer itself, but its child does, which shows whether the search goes
        // deeper than direct children.
        json nested = {{"name", "Plain"}, {"children", {{{"name", "Grandchild"},
                                                          {"components", {{{"type", "ParallaxLayer"},
                                                                           {"fields", {{"parallaxAmount", 1.0}}}}}}}}}};
        json near = {{"name", "Near"}, {"components", {{{"type", "ParallaxLayer"}, {"fields", {{"parallaxAmount", -0.25}}}}}}};
        // No amount is given, so this layer runs on the component's default and is expected to
        // stay in place.
        json fixed = {{"name", "Fixed"}, {"components", {{{"type", "ParallaxLayer"}}}}};
        f.load(json{{"objects",
                     {{{"name", "Camera"}, {"tag", "MainCamera"}, {"components", {{{"type", "Camera"}}}}},
                      {{"name", "Background"},
                       {"position", {3, 2}},
                       {"components", {{{"type", "ParallaxController"}}}},
                       {"children", {layer, nested, near, fixed}}}}}}
                   .dump());
        // Lets the hooks and a first physics step run before a test moves the camera.
        f.step(2);
    }
    float localX(const std::string& name) { return f.find(name)->transform().localPosition().x; }
    void moveCamera(Vec2 by) {
        GameObject& cam = *f.find("Camera");
        cam.transform().setPosition(cam.transform().position() + by);
    }
    ParallaxController& controller() { return *f.find("Background")->getComponent<ParallaxController>(); }
};

TEST_F(ParallaxTest, AStillCameraMovesNothing) {
    f.step(30);
    EXPECT_EQ(localX("Far"), 1.0f);
    EXPECT_EQ(localX("Near"), 0.0f);
    EXPECT_EQ(f.find("Far")->getComponent<ParallaxLayer>()->newPosition.x, 0.0f) << "MoveLayer never ran";
}

TEST_F(ParallaxTest, EachLayerShiftsByMinusFortyTimesItsAmountTheStepAndTheMove) {
    // Far, Near and Fixed count; Plain and Grandchild do not.
    ASSERT_EQ(controller().parallaxLayers.size(), 3u) << "direct children only";
    // One physics step sees the move: +0.1 in x at a step of 0.02 s.
    moveCamera({0.1f, 0.0f});
    f.step(2);
    // -40 * 0.5 * 0.02 * 0.1 = -0.04. For Near the amount of -0.25 turns the sign: 40 * 0.25 *
    // 0.02 * 0.1 = 0.02.
    EXPECT_NEAR(localX("Far") - 1.0f, -0.04f, 1e-5f);  // amount 0.5
    EXPECT_NEAR(localX("Near"), 0.02f, 1e-5f) << "a negative amount moves with the camera";
    EXPECT_EQ(localX("Fixed"), 0.0f);
    EXPECT_EQ(f.find("Grandchild")->transform().localPosition().x, 0.0f) << "grandchildren are not searched";
    // The stored position has caught up with the camera, so the next move is measured from here
    // and the 0.1 is not applied twice.
    EXPECT_NEAR(controller().oldCameraPosition.x, 0.1f, 1e-6f);
    moveCamera({0.0f, -0.2f});
    f.step(2);
    // Here the move is downwards: -40 * 0.5 * 0.02 * -0.2 = 0.08.
    EXPECT_NEAR(f.find("Far")->transform().localPosition().y, 0.08f, 1e-5f);
}

TEST_F(ParallaxTest, LayersAddedLaterWaitForFindLayers) {
    GameObject& late = f.engine().createObject("Late", f.find("Background"));
    late.addComponent<ParallaxLayer>().parallaxAmount = 1.0f;
    moveCamera({0.1f, 0.0f});
    f.step(2);
    EXPECT_EQ(late.transform().localPosition().x, 0.0f);
    // The controller keeps the list from its last search, so a new child takes part only after
    // another one.
    controller().FindLayers();
    moveCamera({0.1f, 0.0f});
    f.step(2);
    // Only the second move counts: -40 * 1 * 0.02 * 0.1 = -0.08. Making up for the missed move
    // would give -0.16.
    EXPECT_NEAR(late.transform().localPosition().x, -0.08f, 1e-5f);
}

}  // namespace
}  // namespace bm
