/*
 * Checks where a RectTransform lands on screen and how it follows its canvas. Objects are built in
 * code under a Canvas root, and screenRect() is read straight after the fields are set, with no
 * frame stepped. The expected numbers rest on a canvas of 1200 by 575.
 */
#include "core/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "core/ui/canvas.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

// On each axis the rect starts at anchor * canvas + offset - pivot * scaled size. For the
// bottom-right row x is 1200 - 10 - 100 = 1090 and y is 575 - 10 - 40 = 525. The mirrored row uses
// the scale's magnitude, so 100 * 2 gives a width of 200 and x = 600 - 100 = 500.
TEST(RectTransformTest, AnchorOffsetPivotAndScalePlaceTheRect) {
    struct Case {
        const char* what;
        Vec2 anchor, offset, size, pivot, scale;
        UiRect rect;
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0, 0}, {200, 50}, {0.5f, 0.5f}, {1, 1}, {500, 262.5f, 200, 50}},
        {"top-left corner, pivot on its corner", {0, 0}, {10, 20}, {100, 40}, {0, 0}, {1, 1}, {10, 20, 100, 40}},
        {"bottom-right corner, pivot on its corner",
         {1, 1},
         {-10, -10},
         {100, 40},
         {1, 1},
         {1, 1},
         {1090, 525, 100, 40}},
        {"a bar scaled to half about its left edge", {0, 0}, {20, 20}, {300, 30}, {0, 0}, {0.5f, 1}, {20, 20, 150, 30}},
        {"mirrored scale keeps a positive size",
         {0.5f, 0.5f},
         {0, 0},
         {100, 100},
         {0.5f, 0.5f},
         {-2, 1},
         {500, 237.5f, 200, 100}},
    };
    test::SceneFixture f;
    GameObject& root = f.object("Canvas");
    root.addComponent<Canvas>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& o = f.object("W", &root);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchor = c.anchor;
        rt.offset = c.offset;
        rt.size = c.size;
        rt.pivot = c.pivot;
        o.transform().setLocalScale(c.scale);
        UiRect r = rt.screenRect();
        EXPECT_FLOAT_EQ(r.x, c.rect.x);
        EXPECT_FLOAT_EQ(r.y, c.rect.y);
        EXPECT_FLOAT_EQ(r.width, c.rect.width);
        EXPECT_FLOAT_EQ(r.height, c.rect.height);
    }
}

TEST(RectTransformTest, AnchorsFollowTheCanvasSize) {
    test::SceneFixture f;
    GameObject& root = f.object("Canvas");
    Canvas& canvas = root.addComponent<Canvas>();
    // With the reference set to 800 by 600, an anchor of {1, 0} and no size puts the rect at
    // exactly {800, 0}.
    canvas.referenceResolution = {800, 600};
    auto& rt = f.object("Corner", &root).addComponent<RectTransform>();
    rt.anchor = {1, 0};
    rt.size = {0, 0};
    EXPECT_EQ(rt.screenRect(), (UiRect{800, 0, 0, 0}));
    EXPECT_EQ(rt.canvas(), &canvas);
}

}  // namespace
}  // namespace bm
