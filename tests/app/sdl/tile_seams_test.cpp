// Ground drawn from a tile grid must be closed: at no camera position or zoom may the sky show
// through between two tiles (a slope and the block beside or below it, two slopes that meet),
// whether the tiles are sprites or the plain colours of a grid without a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/sdl/offscreen_renderer.h"
#include "core/render/render_list.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

// Slopes rising and falling next to each other, a valley of two slopes, blocks around them.
const std::vector<std::string> kRows = {
    "    /\\       ",
    "   /##\\  /\\  ",
    "  /####\\/##\\ ",
    " /##########\\",
    "#############",
};
constexpr float kLeft = -6.5f;  // the grid's top-left corner, world units
constexpr float kTop = 2.5f;
// Magenta is in no ground colour or tile sprite, so a pixel of it inside the ground is a hole.
constexpr Color kSky{1.0f, 0.0f, 1.0f, 1.0f};
constexpr uint32_t kSkyPixel = 0xff00ffff;

std::string sceneJson(bool withSprites) {
    std::string rows;
    for (const std::string& r : kRows) {
        std::string escaped;
        for (char c : r) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
        rows += (rows.empty() ? "" : ", ") + ("\"" + escaped + "\"");
    }
    const std::string look = withSprites ? R"(, {"type": "TileGridRenderer", "fields": {
        "solid": "tiles_village_solid", "top": "tiles_village_top",
        "slopeRight": "tiles_village_slope_right", "slopeLeft": "tiles_village_slope_left"}})"
                                         : "";
    return R"({"objects": [{"name": "Ground", "position": [)" + std::to_string(kLeft) + ", " + std::to_string(kTop) +
           R"(], "components": [{"type": "TileGrid", "fields": {"tileSize": 1, "rows": [)" + rows + "]}}" + look +
           "]}]}";
}

// True when the world point lies in the ground, `margin` tiles clear of a slope's sloped
// side (a slope sprite's edge is a staircase of its pixels, not the exact diagonal).
bool inGround(Vec2 world, float margin) {
    const float x = world.x - kLeft, y = kTop - world.y;  // grid space, y down, tiles
    if (x < 0 || y < 0) return false;
    const int col = static_cast<int>(std::floor(x)), row = static_cast<int>(std::floor(y));
    if (row >= static_cast<int>(kRows.size()) || col >= static_cast<int>(kRows[row].size())) return false;
    const float u = x - col, v = y - row;  // within the tile, from its top-left
    switch (kRows[row][col]) {
        case '#':
            return true;
        case '/':
            return v > 1.0f - u + margin;
        case '\\':
            return v > u + margin;
        default:
            return false;
    }
}

class TileSeams : public ::testing::TestWithParam<bool> {};

TEST_P(TileSeams, NoSkyShowsInsideTheGroundAtAnyCameraPositionOrZoom) {
    const bool withSprites = GetParam();
    test::SceneFixture f{test::SceneFixture::shippedContent()};
    f.load(sceneJson(withSprites));
    OffscreenRenderer renderer(f.log());
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    RenderList list;
    const float margin = withSprites ? 0.15f : 0.0f;

    int views = 0, holes = 0;
    std::string firstHole;
    for (float size : {5.0f, 4.6f, 3.7f, 6.3f, 2.9f}) {
        for (int i = 0; i < 7; ++i) {
            for (int j = 0; j < 3; ++j) {
                RenderView view;
                view.orthographicSize = size;
                // Positions that are not whole pixels, a pixel's fraction at a time.
                const float px = 1.0f / view.pixelsPerUnit();
                view.center = {i * px / 7.0f * 2.0f + 0.01f * i, j * px / 3.0f + 0.003f * j};
                list.build(f.engine(), view, kSky);
                renderer.draw(list);
                ++views;
                // Only the grid's part of the screen can hold ground.
                const Vec2 a = view.worldToScreen({kLeft, kTop});
                const Vec2 b = view.worldToScreen({kLeft + kRows[0].size(), kTop - kRows.size()});
                const int x0 = std::max(0, static_cast<int>(a.x)), y0 = std::max(0, static_cast<int>(a.y));
                const int x1 = std::min(static_cast<int>(RenderView::kWidth), static_cast<int>(b.x) + 1);
                const int y1 = std::min(static_cast<int>(RenderView::kHeight), static_cast<int>(b.y) + 1);
                for (int y = y0; y < y1; ++y) {
                    for (int x = x0; x < x1; ++x) {
                        const Vec2 centre = view.screenToWorld({x + 0.5f, y + 0.5f});
                        // A pixel a whole pixel clear of the ground's outline on every side.
                        bool inside = inGround(centre, margin);
                        for (Vec2 d : {Vec2{px, 0}, Vec2{-px, 0}, Vec2{0, px}, Vec2{0, -px}})
                            inside = inside && inGround(centre + d, margin);
                        if (!inside || renderer.pixel(x, y) != kSkyPixel) continue;
                        if (holes++ == 0)
                            firstHole = "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                        ") at size " + std::to_string(size) + ", camera (" +
                                        std::to_string(view.center.x) + ", " + std::to_string(view.center.y) + ")";
                    }
                }
            }
        }
    }
    EXPECT_EQ(holes, 0) << "sky inside the ground in " << views << " views, first at " << firstHole;
}

INSTANTIATE_TEST_SUITE_P(PlainAndSprites, TileSeams, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sprites" : "PlainColours"; });

}  // namespace
}  // namespace bm
