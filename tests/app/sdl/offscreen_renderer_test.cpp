#include "app/sdl/offscreen_renderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>


#include "app/runner/game_setup.h"
#include "app/temp_folder.h"
#include "core/render/render_list.h"

namespace bm {
namespace {

// The colours of tests/data/render's sprites and scene, as 0xRRGGBBAA.
constexpr uint32_t kBackground = 0x102030ff;
constexpr uint32_t kHero = 0xd02828ff;
constexpr uint32_t kGrass = 0x30b040ff;
constexpr uint32_t kDirt = 0x6a4a2aff;
constexpr uint32_t kSignLeft = 0xf0e020ff;   // yellow: the picture's left half
constexpr uint32_t kSignRight = 0x20e0e0ff;  // cyan: its right half
constexpr uint32_t kBar = 0x2040e0ff;

class OffscreenRender : public ::testing::Test {
protected:
    void SetUp() override {
        EngineOptions options;
        options.contentRoot = BRINDLEMOOR_TEST_DATA_DIR "/render";
        ASSERT_FALSE(dir_.path().empty());
        options.dataDir = dir_.path();
        std::string error;
        engine_ = makeGameEngine(options, error);
        ASSERT_TRUE(engine_) << error;
        engine_->log().setEcho(false);
        ASSERT_TRUE(engine_->scenes().loadNow("RenderTest", error)) << error;
        for (int i = 0; i < 2; ++i) engine_->frame(1.0f / 60.0f);
        renderer_ = std::make_unique<OffscreenRenderer>(engine_->log());
        ASSERT_TRUE(renderer_->ok()) << renderer_->error();
        RenderList list;
        list.build(*engine_);
        renderer_->draw(list);
    }
    // Every pixel of a screen rectangle has the colour.
    static void expectRegion(const OffscreenRenderer& r, int x0, int y0, int x1, int y1, uint32_t colour,
                             const char* what) {
        int wrong = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) wrong += r.pixel(x, y) != colour;
        EXPECT_EQ(wrong, 0) << what << ": " << wrong << " pixels differ, e.g. " << std::hex << r.pixel(x0, y0);
    }

    // Declared first so that the engine, and the store it keeps open in the folder, go first.
    test::TempFolder dir_{"brindlemoor-render"};
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<OffscreenRenderer> renderer_;  // the scene drawn once, after two frames
};

TEST_F(OffscreenRender, TheHeroTheGroundAndTheHudAreWhereTheSceneSaysInTheirColours) {
    const OffscreenRenderer& r = *renderer_;
    // 57.5 pixels a unit, the camera at the origin. The hero, 1 × 1 unit standing at (0, 0):
    // x 571.25..628.75, y 230..287.5. Inner margins of a pixel keep clear of rounding.
    expectRegion(r, 573, 232, 627, 286, kHero, "hero");
    expectRegion(r, 573, 200, 627, 228, kBackground, "above the hero");
    // Ground from y 287.5: a quarter tile of grass on the top row, then dirt.
    expectRegion(r, 0, 290, 1200, 301, kGrass, "grass");
    expectRegion(r, 0, 304, 1200, 400, kDirt, "dirt");
    expectRegion(r, 0, 405, 1200, 575, kBackground, "below the ground");
    // The sign at (-4, 2), 1 unit wide, turned half about y: cyan now on the left.
    expectRegion(r, 342, 146, 368, 199, kSignRight, "mirrored sign, left");
    expectRegion(r, 372, 146, 397, 199, kSignLeft, "mirrored sign, right");
    // The health bar: 200 × 30 at (20, 20), filled to a half.
    expectRegion(r, 21, 21, 119, 49, kBar, "health bar");
    expectRegion(r, 122, 21, 219, 49, kBackground, "empty half of the bar");
    // The coin count in white, right-aligned in its box at x 980..1180, y 20..60.
    if (!std::filesystem::exists(TextRenderer::kDefaultFont)) GTEST_SKIP() << "no font: " << TextRenderer::kDefaultFont;
    int white = 0, whiteElsewhere = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 800; x < 1200; ++x) {
            const bool isWhite = (r.pixel(x, y) & 0xf0f0f000) == 0xf0f0f000;
            (x >= 980 && x < 1180 && y >= 20 && y < 60 ? white : whiteElsewhere) += isWhite;
        }
    EXPECT_GT(white, 200);
    EXPECT_EQ(whiteElsewhere, 0);
}

TEST_F(OffscreenRender, ThePngHoldsTheFrame) {
    const OffscreenRenderer& r = *renderer_;
    const auto file = dir_ / "shot.png";
    std::string error;
    ASSERT_TRUE(r.savePng(file, error)) << error;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 1200);
    EXPECT_EQ(rgba->h, 575);
    auto at = [&](int x, int y) {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch)[x];
    };
    EXPECT_EQ(at(600, 260), kHero);
    EXPECT_EQ(at(600, 350), kDirt);
    EXPECT_EQ(at(60, 35), kBar);
    SDL_FreeSurface(rgba);

    EXPECT_FALSE(r.savePng(dir_ / "no-such-folder" / "shot.png", error));
    EXPECT_NE(error.find("cannot write the screenshot"), std::string::npos) << error;
}

TEST(OffscreenRenderer, WithoutTheFontTextIsSkippedAfterOneLine) {
    Log log;
    log.setEcho(false);
    OffscreenRenderer r(log, "/no/such/font.ttf");
    ASSERT_TRUE(r.ok()) << r.error();
    RenderList list;
    list.addText(DrawItem::Layer::Overlay, {0, 0}, {200, 50}, "Hello", 20, Color{}, {});
    r.draw(list);
    r.draw(list);
    EXPECT_TRUE(log.contains("text is not drawn: the font /no/such/font.ttf is missing"));
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(r.pixel(10, 10), 0x000000ffu);
}

TEST(OffscreenRenderer, MirroredAndTurnedSpritesTrianglesAndTintsAreDrawn) {
    Log log;
    log.setEcho(false);
    OffscreenRenderer r(log);
    ASSERT_TRUE(r.ok()) << r.error();
    // A 16 × 8 sprite: red on the left half, green on the right. (SDL's software
    // triangles sample a 2 × 1 texture wrongly, so the picture is not made smaller.)
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            const uint8_t red = x < 8 ? 255 : 0;
            rgba.insert(rgba.end(), {red, static_cast<uint8_t>(255 - red), 0, 255});
        }
    auto sprite = Sprite::fromPixels("pair", 16, 8, rgba, 1.0f, {0.5f, 0.5f});
    RenderList list;
    list.addRect(DrawItem::Layer::World, {100, 100}, {100, 50}, Color{}, sprite.get());
    // Mirrored by its corners (top-right left of top-left): the red half lands on the right.
    DrawItem mirrored = list.items().back();
    mirrored.corners = {Vec2{200, 200}, Vec2{100, 200}, Vec2{100, 250}, Vec2{200, 250}};
    list.add(mirrored);
    // A quarter turn anticlockwise: the picture's left (red) end at the bottom.
    DrawItem turned = list.items().back();
    turned.corners = {Vec2{650, 300}, Vec2{650, 200}, Vec2{700, 200}, Vec2{700, 300}};
    list.add(turned);
    // Half-transparent white over black: mid grey. A tinted sprite: red × (0, 0, 1) is black.
    list.addRect(DrawItem::Layer::Ui, {300, 100}, {50, 50}, Color{1, 1, 1, 0.5f});
    list.addRect(DrawItem::Layer::Ui, {300, 200}, {50, 50}, Color{0, 1, 1, 1}, sprite.get());
    list.addTriangle(DrawItem::Layer::Ui, {400, 100}, {500, 100}, {400, 200}, Color{0, 0, 1, 1});
    r.draw(list);
    EXPECT_EQ(r.pixel(125, 125), 0xff0000ffu);
    EXPECT_EQ(r.pixel(175, 125), 0x00ff00ffu);
    EXPECT_EQ(r.pixel(125, 225), 0x00ff00ffu);
    EXPECT_EQ(r.pixel(175, 225), 0xff0000ffu);
    EXPECT_EQ(r.pixel(675, 280), 0xff0000ffu);
    EXPECT_EQ(r.pixel(675, 220), 0x00ff00ffu);
    EXPECT_NEAR(static_cast<int>(r.pixel(325, 125) >> 24), 128, 2);
    EXPECT_EQ(r.pixel(310, 225), 0x000000ffu);  // the red half with its red taken away
    EXPECT_EQ(r.pixel(340, 225), 0x00ff00ffu);
    EXPECT_EQ(r.pixel(420, 120), 0x0000ffffu);
    EXPECT_EQ(r.pixel(480, 180), 0x000000ffu);  // beyond the triangle's long side
}

}  // namespace
}  // namespace bm
