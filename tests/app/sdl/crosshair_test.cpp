/*
 * Checks when Crosshair adds items to a RenderList and where they lie. The mouse, touch and leave
 * calls change its state, and drawing combines that state with the caller's word on whether the
 * system pointer is hidden: something appears only when both agree.
 */
#include "app/sdl/crosshair.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/render/render_list.h"

namespace bm {
namespace {

// The box around everything drawn, as (left, top, right, bottom).
std::array<float, 4> bounds(const RenderList& list) {
    // The box starts inside out so that the first corner replaces all four sides. An empty list
    // would leave it that way, hence the check for items before the call.
    std::array<float, 4> b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const DrawItem& item : list.items())
        for (const Vec2 c : item.corners) {
            b[0] = std::min(b[0], c.x);
            b[1] = std::min(b[1], c.y);
            b[2] = std::max(b[2], c.x);
            b[3] = std::max(b[3], c.y);
        }
    return b;
}

TEST(Crosshair, FollowsTheMouseOnTheOverlayWhileThePointerIsHidden) {
    Crosshair cross;
    RenderList list;
    cross.draw(list, true);
    EXPECT_TRUE(list.items().empty()) << "no mouse used yet";

    cross.mouseAt({300, 200});
    cross.draw(list, true);
    ASSERT_FALSE(list.items().empty());
    for (const DrawItem& item : list.items()) EXPECT_EQ(item.layer, DrawItem::Layer::Overlay);
    const auto b = bounds(list);
    EXPECT_NEAR((b[0] + b[2]) / 2, 300.0f, 0.01f);
    EXPECT_NEAR((b[1] + b[3]) / 2, 200.0f, 0.01f);
    EXPECT_LE(b[2] - b[0], 2 * Crosshair::kReach + 2.01f);
    // The point itself stays open, so the crosshair does not hide what it aims at.
    for (const DrawItem& item : list.items()) {
        // Corners 0 and 2 are taken as top left and bottom right, which holds for upright
        // rectangles. The comparisons include the edges, so an item that merely touches the point
        // counts as covering it.
        const bool coversPoint = item.corners[0].x <= 300 && item.corners[2].x >= 300 && item.corners[0].y <= 200 &&
                                 item.corners[2].y >= 200;
        EXPECT_FALSE(coversPoint);
    }
}

TEST(Crosshair, GoesWithAVisiblePointerATouchOrThePointerLeaving) {
    struct Case {
        const char* what;
        void (*after)(Crosshair&);
        bool pointerHidden;
    };
    const Case cases[] = {
        {"the system pointer shows", [](Crosshair&) {}, false},
        {"a finger touched", [](Crosshair& c) { c.touched(); }, true},
        {"the pointer left the window", [](Crosshair& c) { c.left(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Crosshair cross;
        // Placing the mouse first makes the crosshair ready to show, so an empty list below is due
        // to the case's own change.
        cross.mouseAt({600, 300});
        c.after(cross);
        RenderList list;
        cross.draw(list, c.pointerHidden);
        EXPECT_TRUE(list.items().empty());
        cross.mouseAt({610, 300});
        // Asked with the pointer hidden, even for the first case, where the flag and not the
        // crosshair's state kept it away.
        EXPECT_TRUE(cross.shown(true)) << "the mouse moving again brings it back";
    }
}

}  // namespace
}  // namespace bm
