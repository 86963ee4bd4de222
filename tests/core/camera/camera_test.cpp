/*
 * Checks the camera's mapping between pixels and world units in both directions, and the choice of
 * the main camera. The view's height is twice orthographicSize and its width follows from the
 * screen's aspect. Pixels count down from the top left while world y points up, so the mapping
 * flips y.
 */
#include "core/camera/camera.h"

#include <gtest/gtest.h>

#include "support/scene_fixture.h"

namespace bm {
namespace {

TEST(CameraTest, ScreenCornersAndCentreMapOntoTheView) {
    test::SceneFixture f;
    GameObject& o = f.object("Cam");
    o.transform().setPosition({10, -3});
    Camera& cam = o.addComponent<Camera>();
    cam.orthographicSize = 5;
    // 1200 x 575 pixels: the view is 10 high and 10 × 1200 / 575 wide.
    const float halfWidth = 5.0f * 1200.0f / 575.0f;
    // The last case works out as 300 / 600 - 1 = -0.5 of the half width and 1 - 431.25 / 287.5 =
    // -0.5 of the half height, giving y = -3 - 2.5 = -5.5.
    struct Case {
        Vec2 pixels, world;
    } cases[] = {
        {{600, 287.5f}, {10, -3}},
        {{0, 0}, {10 - halfWidth, 2}},
        {{1200, 575}, {10 + halfWidth, -8}},
        {{1200, 0}, {10 + halfWidth, 2}},
        {{300, 431.25f}, {10 - 0.5f * halfWidth, -5.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixels.x << ", " << c.pixels.y);
        Vec2 w = cam.screenToWorld(c.pixels);
        EXPECT_NEAR(w.x, c.world.x, 1e-4f);
        EXPECT_NEAR(w.y, c.world.y, 1e-4f);
        Vec2 back = cam.worldToScreen(w);
        EXPECT_NEAR(back.x, c.pixels.x, 1e-2f);
        EXPECT_NEAR(back.y, c.pixels.y, 1e-2f);
    }
    EXPECT_NEAR(cam.aspect(), 1200.0f / 575.0f, 1e-6f);
}

TEST(CameraTest, RoundTripsHoldForOtherSizesAndScreens) {
    test::SceneFixture f;
    Camera& cam = f.object("Cam").addComponent<Camera>();
    struct Case {
        float size;
        Vec2 screen;
        Vec2 position;
    } cases[] = {{5, {1200, 575}, {0, 0}}, {2.5f, {800, 600}, {-40, 12}}, {12, {575, 1200}, {3.5f, 100}}};
    // One camera serves all the cases, so a change of size, screen or position must take effect on
    // the next call.
    for (const Case& c : cases) {
        cam.orthographicSize = c.size;
        cam.screenSize = c.screen;
        cam.transform().setPosition(c.position);
        EXPECT_NEAR(cam.viewSize().y, 2 * c.size, 1e-5f);
        // With size 2.5 the second point lies outside the view, so the mapping must not clamp to
        // the screen.
        for (Vec2 world :
             {Vec2{c.position.x + 1.25f, c.position.y - 0.75f}, Vec2{c.position.x - 7, c.position.y + 3}}) {
            Vec2 back = cam.screenToWorld(cam.worldToScreen(world));
            EXPECT_NEAR(back.x, world.x, 1e-3f);
            EXPECT_NEAR(back.y, world.y, 1e-3f);
        }
    }
    cam.screenSize = {0, 0};
    Vec2 w = cam.screenToWorld({0, 0});
    EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y)) << "a screen of no size does not divide by zero";
}

TEST(CameraTest, TheMainCameraIsTheFirstTaggedOneElseTheFirstOne) {
    test::SceneFixture f;
    EXPECT_EQ(Camera::main(f.engine().graph()), nullptr);
    Camera& first = f.object("A").addComponent<Camera>();
    Camera& second = f.object("B").addComponent<Camera>();
    EXPECT_EQ(Camera::main(f.engine().graph()), &first);
    second.gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(f.engine().graph()), &second);
    // The tag stays on, so falling back to the first camera shows that a disabled one is passed
    // over even when tagged.
    second.setEnabled(false);
    EXPECT_EQ(Camera::main(f.engine().graph()), &first);
    // Enabled again so that the inactive object is the only reason left to skip it.
    second.setEnabled(true);
    second.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(f.engine().graph()), &first);
}

}  // namespace
}  // namespace bm
