/*
 * Checks how a scene is turned into the flat list of quads, triangles and texts that gets drawn. A
 * test loads a scene from JSON, builds the list for a view and compares the corners in pixels, the
 * colours and the order of the items. World things come first, sorted by their sorting order, then
 * widgets in canvas order, then what a caller adds by hand. A build replaces the items of the one
 * before, so pointers to items must be fetched again after it.
 */
#include "core/render/render_list.h"

#include <gtest/gtest.h>

#include "core/engine/frame_loop.h"
#include "core/particles/particle_system.h"
#include "core/render/sprite_renderer.h"
#include "core/scene/behaviour.h"
#include "core/ui/image.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

// A sprite of one colour, `w` × `h` pixels.
std::shared_ptr<const Sprite> plain(const std::string& name, int w, int h, float ppu, Vec2 pivot) {
    // Four bytes a pixel, all 255: an opaque white picture.
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), 255);
    return Sprite::fromPixels(name, w, h, std::move(rgba), ppu, pivot);
}

class RenderListTest : public ::testing::Test {
protected:
    // The sprites are registered before a test loads its scene, because the scenes refer to them
    // by name.
    RenderListTest() {
        // 16 × 32 pixels at 16 per unit: 1 × 2 units, standing on its pivot.
        f.engine().assets().add<Sprite>("tall", plain("tall", 16, 32, 16.0f, {0.5f, 0.0f}));
        f.engine().assets().add<Sprite>("dot", plain("dot", 4, 4, 4.0f, {0.5f, 0.5f}));
    }
    // The camera at the origin, 5 units from the centre to the top: 57.5 pixels a unit.
    const RenderList& build() {
        // The view is passed in, so these tests need no camera object. Its screen is 1200 × 575
        // pixels: the centre is (600, 287.5), and 287.5 / 5 gives the 57.5 pixels a unit.
        list.build(f.engine(), RenderView{});
        return list;
    }
    // Returns pointers into the list's own items, in drawing order. They hold until the next
    // build. Items that belong to no object, such as those added by hand, are passed over.
    std::vector<const DrawItem*> itemsOf(const std::string& name) const {
        std::vector<const DrawItem*> out;
        for (const DrawItem& d : list.items())
            if (d.object && d.object->name == name) out.push_back(&d);
        return out;
    }
    static void expectNear(Vec2 a, Vec2 b) {
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.y, b.y, 1e-3f);
    }

    test::SceneFixture f;
    RenderList list;
};

TEST_F(RenderListTest, SpriteStandsOnItsPivotAtTheObjectsScreenPosition) {
    f.load(R"({"objects": [{"name": "Hero", "position": [2, 1],
        "components": [{"type": "SpriteRenderer", "fields": {"sprite": "tall", "color": [1, 0.5, 0.25, 0.8]}}]}]})");
    build();
    ASSERT_EQ(list.items().size(), 1u);
    // The corners start at the picture's top-left and go on to its top-right, bottom-right and
    // bottom-left. In an upright item corners 0 and 2 are therefore enough to give the rectangle.
    const DrawItem& d = list.items()[0];
    EXPECT_EQ(d.kind, DrawItem::Kind::Quad);
    EXPECT_EQ(d.layer, DrawItem::Layer::World);
    ASSERT_NE(d.sprite, nullptr);
    EXPECT_EQ(d.sprite->name, "tall");
    EXPECT_EQ((std::array<int, 4>{d.srcX, d.srcY, d.srcW, d.srcH}), (std::array<int, 4>{0, 0, 16, 32}));
    // World x 1.5..2.5, y 1..3 → screen x 600 + 57.5 × (1.5, 2.5), y 287.5 − 57.5 × (3, 1).
    expectNear(d.corners[0], {686.25f, 115.0f});
    expectNear(d.corners[1], {743.75f, 115.0f});
    expectNear(d.corners[2], {743.75f, 230.0f});
    expectNear(d.corners[3], {686.25f, 230.0f});
    EXPECT_TRUE(d.axisAligned());
    EXPECT_EQ(d.color, (Color{1.0f, 0.5f, 0.25f, 0.8f}));
}

TEST_F(RenderListTest, AButtonPromptNamesTheControlForTheDeviceInUse) {
    f.load(R"({"objects": [{"name": "Prompt", "position": [0, 1],
        "components": [{"type": "ButtonPrompt", "fields": {"button": "E", "height": 1}}]}]})");
    // The first list holds the labels for the keyboard, the second the controls of a pad. The
    // first pad control is the one shown, so "b" becomes "Circle" on a PlayStation pad.
    f.input().controlLabels().bind("E", {{"E"}, {"b", "y"}});
    // Builds the list anew on each call, so a pointer from an earlier call must not be used after
    // the next one.
    auto textOf = [&]() -> const DrawItem* {
        build();
        for (const DrawItem* d : itemsOf("Prompt"))
            if (d->kind == DrawItem::Kind::Text) return d;
        return nullptr;
    };
    const DrawItem* key = textOf();
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->text, "E");
    EXPECT_EQ(key->layer, DrawItem::Layer::World);
    // A one-letter cap is square: 1 unit, 57.5 pixels, centred one unit above the centre.
    expectNear(key->corners[0], {571.25f, 201.25f});
    expectNear(key->corners[2], {628.75f, 258.75f});

    // Adding a pad is enough to make it the device in use, and removing it brings the keyboard
    // label back.
    f.input().devices().padAdded(3, PadStyle::PlayStation, "pad");
    const DrawItem* pad = textOf();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->text, "Circle");
    EXPECT_GT(pad->corners[2].x - pad->corners[0].x, 57.5f * 2.0f) << "the cap widens with the name";
    f.input().devices().padRemoved(3);
    EXPECT_EQ(textOf()->text, "E");
}

namespace {
// Moves its object one unit right at every physics step.
class StepRight : public Behaviour {
public:
    void fixedUpdate() override { transform().translate({1.0f, 0.0f}); }
};
}  // namespace

TEST_F(RenderListTest, MovingSpritesAreDrawnBetweenTheLastTwoPhysicsSteps) {
    f.load(R"({"objects": [{"name": "Hero", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "dot"}}]}]})");
    f.find("Hero")->addComponent<StepRight>();
    // Six frames of 0.005 make 0.03 seconds: one physics step of 0.02, and 0.01 of the next.
    f.setFrameTime(0.005f);
    f.step(6);  // one step done (x = 1), half of the next elapsed: drawn at x = 0.5
    build();
    ASSERT_EQ(list.items().size(), 1u);
    // The 1 × 1 dot around x = 0.5: screen x 600 + 57.5 × (0, 1).
    expectNear(list.items()[0].corners[0], {600.0f, 258.75f});
    expectNear(list.items()[0].corners[1], {657.5f, 258.75f});
}

TEST(RenderList, MirroringSwapsTheCornersAboutThePivot) {
    struct Case {
        const char* name;
        const char* transform;  // JSON members of the object
        const char* fields;     // JSON members of the renderer's fields, before "sprite"
        bool mirroredX;
        bool mirroredY;
    } cases[] = {
        {"half turn about y", R"("rotation": [180, 0])", "", true, false},
        {"flipX", R"("rotation": 0)", R"("flipX": true,)", true, false},
        {"half turn and flipX cancel", R"("rotation": [180, 0])", R"("flipX": true,)", false, false},
        {"negative x scale", R"("scale": [-1, 1])", "", true, false},
        {"flipY", R"("rotation": 0)", R"("flipY": true,)", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::SceneFixture f;
        // The pivot a quarter in from the picture's left edge.
        f.engine().assets().add<Sprite>("tall", plain("tall", 16, 32, 16.0f, {0.25f, 0.0f}));
        // The case's members are pasted into the JSON text. The fields end in a comma where there
        // are some, since "sprite" follows them.
        f.load(std::string(R"({"objects": [{"name": "Hero", "position": [0, 0], )") + c.transform +
               R"(, "components": [{"type": "SpriteRenderer", "fields": {)" + c.fields + R"( "sprite": "tall"}}]}]})");
        RenderList l;
        l.build(f.engine(), RenderView{});
        ASSERT_EQ(l.items().size(), 1u);
        // The corners follow the picture, not the screen. When it is mirrored in x, its top-left
        // corner lies to the right of its top-right one; a mirrored item still counts as
        // axis-aligned.
        const auto& k = l.items()[0].corners;
        EXPECT_TRUE(l.items()[0].axisAligned());
        EXPECT_EQ(k[1].x < k[0].x, c.mirroredX);
        EXPECT_EQ(k[3].y < k[0].y, c.mirroredY);
        // Mirrored, the picture reaches 0.75 units left of the pivot instead of 0.25.
        const float left = std::min(k[0].x, k[1].x);
        // The picture is 1 unit wide with its pivot 0.25 from the left edge, so mirroring about
        // the pivot puts the longer part, 0.75, on the left. Mirroring about the picture's centre
        // would leave 0.25 here.
        EXPECT_NEAR(600.0f - left, (c.mirroredX ? 0.75f : 0.25f) * 57.5f, 1e-3f);
        // Mirroring moves the picture but must not change its width of 1 unit.
        EXPECT_NEAR(std::max(k[0].x, k[1].x) - left, 57.5f, 1e-3f);
    }
}

TEST_F(RenderListTest, TurnedSpritesAreNotUprightAndScaleGrowsThem) {
    f.load(R"({"objects": [
        {"name": "Turned", "position": [0, 0], "rotation": 90,
         "components": [{"type": "SpriteRenderer", "fields": {"sprite": "tall"}}]},
        {"name": "Big", "position": [0, 0], "scale": [2, 3],
         "components": [{"type": "SpriteRenderer", "fields": {"sprite": "tall"}}]}]})");
    build();
    const DrawItem& turned = *itemsOf("Turned").at(0);
    // A quarter turn anticlockwise lays the picture's top (2 units up) to the left: its
    // top-left corner (-0.5, 2) lands at (-2, -0.5). The picture's rows now run upwards.
    expectNear(turned.corners[0], {600.0f - 2.0f * 57.5f, 287.5f + 0.5f * 57.5f});
    // The edges are parallel to the screen's, but the picture's rows run upwards, so copying it
    // upright would draw it wrongly.
    EXPECT_FALSE(turned.axisAligned());
    // The picture is 1 × 2 units, so a scale of (2, 3) makes it 2 × 6 units.
    const DrawItem& big = *itemsOf("Big").at(0);
    EXPECT_NEAR(big.corners[1].x - big.corners[0].x, 2.0f * 57.5f, 1e-3f);
    EXPECT_NEAR(big.corners[3].y - big.corners[0].y, 6.0f * 57.5f, 1e-3f);

    test::SceneFixture g;
    // This fixture has an engine of its own, with its own assets, so the sprite has to be added
    // again.
    g.engine().assets().add<Sprite>("tall", plain("tall", 16, 32, 16.0f, {0.5f, 0.0f}));
    g.load(R"({"objects": [{"name": "Tilted", "rotation": 30,
        "components": [{"type": "SpriteRenderer", "fields": {"sprite": "tall"}}]}]})");
    RenderList l;
    l.build(g.engine(), RenderView{});
    ASSERT_EQ(l.items().size(), 1u);
    EXPECT_FALSE(l.items()[0].axisAligned());
}

TEST_F(RenderListTest, OrderIsSortingOrderThenCreationOrderAndHiddenThingsAreLeftOut) {
    f.load(R"({"objects": [
        {"name": "Front", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "dot", "sortingOrder": 10}}]},
        {"name": "BackA", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "dot", "sortingOrder": -1}}]},
        {"name": "Middle", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "dot"}}]},
        {"name": "BackB", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "dot", "sortingOrder": -1}}]},
        {"name": "Off", "active": false, "components": [{"type": "SpriteRenderer", "fields": {"sprite": "dot"}}]},
        {"name": "Parent", "active": false, "children": [
            {"name": "Child", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "dot"}}]}]},
        {"name": "Disabled", "components": [{"type": "SpriteRenderer", "enabled": false, "fields": {"sprite": "dot"}}]},
        {"name": "Clear", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "dot", "color": [1, 1, 1, 0]}}]},
        {"name": "NoSprite", "components": [{"type": "SpriteRenderer"}]},
        {"name": "FarAway", "position": [100, 0], "components": [{"type": "SpriteRenderer", "fields": {"sprite": "dot"}}]}
    ]})");
    build();
    std::vector<std::string> names;
    for (const DrawItem& d : list.items()) names.push_back(d.object->name);
    // BackA and BackB share the order -1 and keep the order in which they were created. The others
    // are left out for different reasons: an inactive object, an inactive parent, a disabled
    // renderer, an alpha of 0, no sprite, and a position 100 units away where the screen ends at
    // about 10.4.
    EXPECT_EQ(names, (std::vector<std::string>{"BackA", "BackB", "Middle", "Front"}));

    // Switching objects on and off shows in the next list.
    f.find("BackA")->setActive(false);
    // Middle goes from the default order, between -1 and 10, to 20 and so moves behind Front in
    // the list.
    f.find("Middle")->getComponent<SpriteRenderer>()->sortingOrder = 20;
    build();
    names.clear();
    for (const DrawItem& d : list.items()) names.push_back(d.object->name);
    EXPECT_EQ(names, (std::vector<std::string>{"BackB", "Front", "Middle"}));
}

TEST_F(RenderListTest, TheMainCameraSetsCentreZoomAndBackground) {
    f.load(R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [10, 4],
         "components": [{"type": "Camera", "fields": {"orthographicSize": 2.5, "backgroundColor": "#ff8000"}}]},
        {"name": "Dot", "position": [11, 4], "components": [{"type": "SpriteRenderer", "fields": {"sprite": "dot"}}]}]})");
    // Without a view argument the build takes the view from the scene's main camera.
    list.build(f.engine());
    // Half the screen height over the camera's size: 287.5 / 2.5 = 115.
    EXPECT_FLOAT_EQ(list.view().pixelsPerUnit(), 115.0f);
    EXPECT_EQ(list.background(), (Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
    const DrawItem& d = *itemsOf("Dot").at(0);
    // One unit right of the camera: 115 pixels right of the centre; the dot is 1 unit wide.
    expectNear(d.corners[0], {600.0f + 115.0f - 57.5f, 287.5f - 57.5f});

    // Without a camera: the origin at the centre, 5 units to the top edge, black.
    test::SceneFixture g;
    RenderList l;
    l.build(g.engine());
    EXPECT_EQ(l.view().center, (Vec2{}));
    EXPECT_FLOAT_EQ(l.view().pixelsPerUnit(), 57.5f);
    EXPECT_EQ(l.background(), (Color{0.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(RenderListTest, PlainTilesDrawAsRunsWithGrassOnOpenTopsAndSlopesAsTriangles) {
    // Top-left corner at (-3, 1), one unit a tile.
    f.load(R"({"objects": [{"name": "Level", "position": [-3, 1], "components": [
        {"type": "TileGrid", "fields": {"tileSize": 1, "rows": [
            "   ##  ",
            "/#### =",
            "#######"]}}]}]})");
    build();
    std::vector<const DrawItem*> quads, triangles;
    // Splits the items by kind but keeps the drawing order within each group, which the comparison
    // further down relies on.
    for (const DrawItem* d : itemsOf("Level")) (d->kind == DrawItem::Kind::Triangle ? triangles : quads).push_back(d);
    auto rectOf = [](const DrawItem& d) {
        return std::array<float, 4>{d.corners[0].x, d.corners[0].y, d.corners[2].x, d.corners[2].y};
    };
    // Turns world units into pixels; y is subtracted because it grows upwards in the world and
    // downwards on the screen.
    auto screen = [](float x, float y) { return Vec2{600.0f + x * 57.5f, 287.5f - y * 57.5f}; };
    auto rect = [&](float x0, float y0, float x1, float y1) {
        Vec2 a = screen(x0, y0), b = screen(x1, y1);
        return std::array<float, 4>{a.x, a.y, b.x, b.y};
    };
    // A slope is one triangle. Column c starts at x = -3 + c and row r has its top at y = 1 - r,
    // so this tile spans x from -3 to -2 and y from -1 to 0.
    ASSERT_EQ(triangles.size(), 1u);
    // The slope at column 0, row 1 rises to the right.
    expectNear(triangles[0]->corners[0], screen(-3, -1));
    expectNear(triangles[0]->corners[1], screen(-2, -1));
    expectNear(triangles[0]->corners[2], screen(-2, 0));
    std::vector<std::array<float, 4>> got;
    for (const DrawItem* d : quads) got.push_back(rectOf(*d));
    // Runs are one quad each; grass runs along tops open to the sky (a slope above covers).
    std::vector<std::array<float, 4>> want = {
        rect(0, 1, 2, 0),    rect(0, 1, 2, 0.75f),                           // row 0: "##" and its grass
        rect(-2, 0, 2, -1),  rect(-2, 0, 0, -0.25f), rect(3, 0, 4, -0.25f),  // row 1: "####", grass, "="
        rect(-3, -1, 4, -2), rect(2, -1, 4, -1.25f),                         // row 2: grass under the gap
    };
    // Grass is a quarter of a tile high. The solid tiles and the slope above keep it off the tops
    // they cover, but the thin "=" does not: in row 2 the grass runs from x = 2 to 4, below both
    // the gap and the "=". The "=" itself is a quad a quarter of a tile high.
    EXPECT_EQ(got.size(), want.size());
    // Stops at the shorter list, so with a wrong count the quads that exist are still compared and
    // nothing is read past the end.
    for (size_t i = 0; i < std::min(got.size(), want.size()); ++i)
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[i][k], want[i][k], 1e-3f) << "quad " << i << " value " << k;
}

TEST_F(RenderListTest, TileSpritesFillEachTileAndOnlyVisibleTilesAreVisited) {
    f.engine().assets().add<Sprite>("dirt", plain("dirt", 4, 4, 4.0f, {0.5f, 0.5f}));
    f.engine().assets().add<Sprite>("grass", plain("grass", 4, 4, 4.0f, {0.5f, 0.5f}));
    // 4000 columns from x = -2000: at 57.5 pixels a unit about 21 columns are on screen.
    const std::string row(4000, '#');
    f.load(R"({"objects": [{"name": "Level", "position": [-2000, 0], "components": [
        {"type": "TileGrid", "fields": {"tileSize": 1, "rows": [")" +
           row + R"(", ")" + row + R"("]}},
        {"type": "TileGridRenderer", "fields": {"solid": "dirt", "top": "grass", "sortingOrder": -5}}]},
        {"name": "Dot", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "dot", "sortingOrder": -6}}]}]})");
    build();
    auto tiles = itemsOf("Level");
    // Columns from x = -10.43 to 10.43 (21 or 22 tiles a row, partly visible at the edges), two rows.
    ASSERT_GE(tiles.size(), 42u);
    ASSERT_LE(tiles.size(), 46u);
    int grass = 0;
    for (const DrawItem* d : tiles) {
        ASSERT_NE(d->sprite, nullptr);
        EXPECT_NEAR(d->corners[1].x - d->corners[0].x, 57.5f, 1e-2f);
        if (d->sprite->name == "grass") {
            ++grass;
            EXPECT_NEAR(d->corners[0].y, 287.5f, 1e-3f);  // only the top row is open
        }
    }
    // With two rows, half of the tiles belong to the top one. The lower row is covered throughout
    // and shows no grass.
    EXPECT_EQ(grass * 2, static_cast<int>(tiles.size()));
    // Tiles keep their renderer's sorting order against sprites.
    EXPECT_EQ(list.items().front().object->name, "Dot");
}

TEST_F(RenderListTest, ParticlesAreSquaresThatFadeOverTheirLives) {
    f.load(R"({"objects": [{"name": "Sparks", "position": [1, 1], "components": [
        {"type": "ParticleSystem", "fields": {"playOnAwake": false, "startSpeed": 0, "startSize": 0.5,
                                               "startLifetime": 2, "startColor": [1, 0, 0, 1], "emissionRate": 0}}]}]})");
    auto* sparks = f.find("Sparks")->getComponent<ParticleSystem>();
    // The system does not start by itself and has an emission rate of 0, so these three particles
    // are the only ones. Their speed is 0, so they stay at the object's position.
    sparks->Emit(3);
    build();
    auto items = itemsOf("Sparks");
    ASSERT_EQ(items.size(), 3u);
    // A square of 0.5 units around (1, 1) reaches from 0.75 to 1.25 on both axes.
    expectNear(items[0]->corners[0], {600.0f + 0.75f * 57.5f, 287.5f - 1.25f * 57.5f});
    expectNear(items[0]->corners[2], {600.0f + 1.25f * 57.5f, 287.5f - 0.75f * 57.5f});
    EXPECT_FLOAT_EQ(items[0]->color.a, 1.0f);
    // After 1.5 of the 2 seconds a quarter of the life is left, and the alpha falls from 1 to 0.25
    // with it. The red stays the same.
    sparks->simulate(1.5f);
    build();
    // The build has replaced the items, so the old pointers are dropped and new ones fetched.
    items = itemsOf("Sparks");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_NEAR(items[0]->color.a, 0.25f, 1e-4f);
    EXPECT_EQ(items[0]->color.r, 1.0f);
}

namespace {
// Turns its object a quarter turn in every frame tick.
class QuarterTurner : public Behaviour {
public:
    void update() override { transform().rotate(0.0f, 90.0f); }
};
}  // namespace

TEST_F(RenderListTest, BetweenTwoGameFramesSpritesTurnAndParticlesFlyPartOfTheWay) {
    f.load(R"({"objects": [
        {"name": "Hero", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "dot"}}]},
        {"name": "Sparks", "position": [1, 1], "components": [
            {"type": "ParticleSystem", "fields": {"playOnAwake": false, "startSpeed": 6, "direction": [1, 0], "spread": 0,
                                                   "startSize": 0.5, "startLifetime": 5, "emissionRate": 0}}]}]})");
    f.find("Hero")->addComponent<QuarterTurner>();
    f.find("Sparks")->getComponent<ParticleSystem>()->Emit(1);
    // The loop is driven by hand, so the time between two game frames is known exactly.
    FrameLoop loop(f.engine());
    loop.advance(1.0 / 60.0);   // turned 90 degrees; the spark 0.1 on
    loop.advance(1.0 / 120.0);  // the next frame (180 degrees, 0.2 on), shown half-way to it
    // The items depend on this fraction, so the test stops here if it is not one half.
    ASSERT_FLOAT_EQ(f.engine().clock().frameFraction(), 0.5f);
    build();
    const auto hero = itemsOf("Hero");
    ASSERT_EQ(hero.size(), 1u);
    // Half-way between the 90 degrees of the first frame and the 180 of the second is 135.
    const Affine2 turned = Affine2::fromParts({}, 0.0f, 135.0f, {1.0f, 1.0f});
    expectNear(hero[0]->corners[0], list.view().worldToScreen(turned.apply({-0.5f, 0.5f})));
    expectNear(hero[0]->corners[2], list.view().worldToScreen(turned.apply({0.5f, -0.5f})));
    const auto sparks = itemsOf("Sparks");
    ASSERT_EQ(sparks.size(), 1u);
    // The middle between two opposite corners is the particle's centre, whatever its size. At
    // speed 6 it flies 0.1 units a frame, from 1.1 to 1.2, so half-way it is at 1.15.
    const Vec2 centre = (sparks[0]->corners[0] + sparks[0]->corners[2]) * 0.5f;
    expectNear(centre, list.view().worldToScreen({1.15f, 1.0f}));

    loop.advance(1.0 / 120.0);  // no frame: the latest shown whole
    build();
    expectNear((itemsOf("Sparks")[0]->corners[0] + itemsOf("Sparks")[0]->corners[2]) * 0.5f,
               list.view().worldToScreen({1.2f, 1.0f}));
}

TEST_F(RenderListTest, WidgetsComeAfterTheWorldInCanvasOrderWithFillsAndText) {
    f.load(R"({"objects": [
        {"name": "Hero", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "dot", "sortingOrder": 1000}}]},
        {"name": "Top", "components": [{"type": "Canvas", "fields": {"sortingOrder": 5}}], "children": [
            {"name": "Label", "components": [
                {"type": "RectTransform", "fields": {"anchor": [1, 0], "pivot": [1, 0], "offset": [-10, 10], "size": [300, 50]}},
                {"type": "Text", "fields": {"text": "Coins 3", "fontSize": 30, "color": "#ffffff", "alignment": "middleRight"}}]}]},
        {"name": "Hud", "components": [{"type": "Canvas"}], "children": [
            {"name": "Bar", "components": [
                {"type": "RectTransform", "fields": {"anchor": [0, 0], "pivot": [0, 0], "offset": [20, 20], "size": [200, 30]}},
                {"type": "Image", "fields": {"color": "#2040e0", "fillAmount": 0.25}}]},
            {"name": "Tank", "components": [
                {"type": "RectTransform", "fields": {"anchor": [0, 1], "pivot": [0, 1], "offset": [20, -20], "size": [40, 100]}},
                {"type": "Image", "fields": {"sprite": "tall", "fillAmount": 0.5, "fillMethod": "vertical"}}]},
            {"name": "Hidden", "active": false, "components": [
                {"type": "RectTransform"}, {"type": "Image"}]}]}]})");
    build();
    std::vector<std::string> names;
    for (const DrawItem& d : list.items()) names.push_back(d.object->name);
    // Hero's order of 1000 counts among world items and does not lift it over the widgets. Hud
    // comes before Top, although it was created later, because Top's canvas has the order 5. The
    // inactive widget is missing.
    EXPECT_EQ(names, (std::vector<std::string>{"Hero", "Bar", "Tank", "Label"}));

    const DrawItem& bar = *itemsOf("Bar").at(0);
    EXPECT_EQ(bar.layer, DrawItem::Layer::Ui);
    EXPECT_EQ(bar.sprite, nullptr);  // no sprite: a plain rectangle
    expectNear(bar.corners[0], {20, 20});
    expectNear(bar.corners[2], {70, 50});  // a quarter of 200 wide

    // Vertical fill keeps the bottom half of the picture and of the rect.
    const DrawItem& tank = *itemsOf("Tank").at(0);
    ASSERT_NE(tank.sprite, nullptr);
    // The lower half of a picture 32 pixels high starts at row 16. Taking the whole picture would
    // squeeze it into the half-filled rect.
    EXPECT_EQ((std::array<int, 4>{tank.srcX, tank.srcY, tank.srcW, tank.srcH}), (std::array<int, 4>{0, 16, 16, 16}));
    // The rect hangs on the bottom-left corner of the screen: its bottom is at 575 - 20 = 555 and
    // its top at 455, so the lower half begins at 505.
    expectNear(tank.corners[0], {20, 505});
    expectNear(tank.corners[2], {60, 555});

    const DrawItem& label = *itemsOf("Label").at(0);
    EXPECT_EQ(label.kind, DrawItem::Kind::Text);
    EXPECT_EQ(label.text, "Coins 3");
    EXPECT_EQ(label.fontSize, 30);
    // Right is 2 and middle is 1, counted from the left and from the top.
    EXPECT_EQ(label.align.horizontal, 2);
    EXPECT_EQ(label.align.vertical, 1);
    // Anchor and pivot are both the top-right corner, so the right edge is at 1200 - 10 = 1190 and
    // the left one 300 pixels before it.
    expectNear(label.corners[0], {890, 10});
    expectNear(label.corners[2], {1190, 60});
}

TEST_F(RenderListTest, ALabelsShadowIsDrawnUnderItOffsetAndFadesWithIt) {
    struct Case {
        const char* colour;
        const char* shadow;
        size_t items;        // drawings of the label
        float shadowAlpha;   // of the first drawing, when there are two
    };
    const Case cases[] = {
        {"[1, 1, 1, 1]", "[0, 0, 0, 0]", 1, 0.0f},      // clear: no shadow
        {"[1, 1, 1, 1]", "[0, 0, 0, 0.8]", 2, 0.8f},
        {"[1, 1, 1, 0.5]", "[0, 0, 0, 0.8]", 2, 0.4f},  // a label fading in takes its shadow along
        {"[1, 1, 1, 0]", "[0, 0, 0, 0.8]", 0, 0.0f},    // faded out: neither
    };
    // Earlier labels stay in the scene, so the number keeps the names apart and itemsOf finds the
    // current case's label alone.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.colour) + " " + c.shadow);
        // Each case adds its own label to the scene.
        const std::string name = "Label" + std::to_string(n++);
        f.load(std::string(R"({"objects": [{"name": "Hud", "components": [{"type": "Canvas"}], "children": [
            {"name": ")") + name + R"(", "components": [
                {"type": "RectTransform", "fields": {"anchor": [0, 0], "pivot": [0, 0], "offset": [20, 58], "size": [110, 32]}},
                {"type": "Text", "fields": {"text": "112", "fontSize": 28, "color": )" + c.colour +
               R"(, "shadowColor": )" + c.shadow + "}}]}]}]}");
        build();
        const auto drawn = itemsOf(name);
        ASSERT_EQ(drawn.size(), c.items);
        // With one drawing or none there is no shadow to compare.
        if (c.items < 2) continue;
        // The shadow has to come first in the list, so that the words are drawn over it.
        const DrawItem& shade = *drawn[0];
        const DrawItem& words = *drawn[1];
        EXPECT_EQ(shade.text, "112");
        EXPECT_EQ(shade.fontSize, words.fontSize);
        // The label's alpha multiplies the shadow's own: 0.5 * 0.8 = 0.4.
        EXPECT_NEAR(shade.color.a, c.shadowAlpha, 1e-4f);
        EXPECT_EQ(shade.color.r, 0.0f);
        EXPECT_EQ(words.color.r, 1.0f);
        expectNear(words.corners[0], {20, 58});
        // The shadow is the same rect moved 2 pixels right and 2 down, so (20, 58) becomes (22,
        // 60).
        expectNear(shade.corners[0], {22, 60});
        expectNear(shade.corners[2], {132, 92});
    }
}

TEST_F(RenderListTest, RadialFillCoversTheRightShareOfTheRect) {
    f.load(R"({"objects": [{"name": "Hud", "components": [{"type": "Canvas"}], "children": [
        {"name": "Clock", "components": [
            {"type": "RectTransform", "fields": {"anchor": [0, 0], "pivot": [0, 0], "size": [100, 60]}},
            {"type": "Image", "fields": {"fillMethod": "radial", "fillAmount": 0.375}}]}]}]})");
    // The component is kept and changed directly; a new build is enough to show a new amount.
    auto* image = f.find("Clock")->getComponent<Image>();
    // A 100 × 60 rect: swept clockwise from the top, 45° reach the top edge at x + 30,
    // 135° the bottom edge at x + 30, past the corners at 59° and 121°.
    struct Case {
        float amount;
        float area;  // pixels²
    } cases[] = {{0.125f, 450.0f}, {0.25f, 1500.0f}, {0.375f, 2550.0f}, {0.5f, 3000.0f}, {0.875f, 6000.0f - 450.0f}};
    // The centre is 50 pixels from the sides and 30 from the top and bottom. An eighth of a turn
    // covers a triangle of 30 * 30 / 2 = 450, a quarter 50 * 30 = 1500, and three eighths half the
    // rect without such a triangle: 3000 - 450 = 2550.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        image->setFillAmount(c.amount);
        build();
        float area = 0.0f;
        for (const DrawItem* d : itemsOf("Clock")) {
            ASSERT_EQ(d->kind, DrawItem::Kind::Triangle);
            // Clockwise on a y-down screen is a positive cross product.
            const float twice = (d->corners[1] - d->corners[0]).cross(d->corners[2] - d->corners[0]);
            // Triangles without area are allowed, hence the small tolerance. One wound the other
            // way would fail here instead of quietly reducing the sum.
            EXPECT_GE(twice, -1e-3f);
            area += 0.5f * twice;
        }
        EXPECT_NEAR(area, c.area, 0.05f);
    }
    // The first 0.1 of a turn from the top stays in the top-right quarter.
    image->setFillAmount(0.1f);
    build();
    for (const DrawItem* d : itemsOf("Clock"))
        for (int i = 0; i < 3; ++i) {
            // The rect's centre is (50, 30). A tenth of a turn is 36 degrees, so nothing may lie
            // left of the centre or below it.
            EXPECT_GE(d->corners[i].x, 50.0f - 1e-3f);
            EXPECT_LE(d->corners[i].y, 30.0f + 1e-3f);
        }
}

TEST_F(RenderListTest, SlidersShowTheirValueAndUnusableWidgetsFade) {
    f.load(R"({"objects": [{"name": "Menu", "components": [{"type": "Canvas"}], "children": [
        {"name": "Volume", "components": [
            {"type": "RectTransform", "fields": {"anchor": [0, 0], "pivot": [0, 0], "offset": [100, 100], "size": [200, 20]}},
            {"type": "Slider", "fields": {"value": 0.25}}]},
        {"name": "Locked", "components": [
            {"type": "RectTransform", "fields": {"anchor": [0, 0], "pivot": [0, 0], "offset": [0, 200], "size": [50, 50]}},
            {"type": "Image", "fields": {"color": [1, 1, 1, 0.8]}},
            {"type": "Button", "fields": {"interactable": false}}]}]}]})");
    build();
    auto slider = itemsOf("Volume");
    ASSERT_EQ(slider.size(), 3u);  // track, fill, handle
    // The track is 8 pixels high and centred in the rect, which is 20 high: from 100 + 6 to 120 -
    // 6.
    expectNear(slider[0]->corners[0], {100, 106});
    expectNear(slider[0]->corners[2], {300, 114});
    // The fill ends at the value: 100 + 0.25 * 200 = 150.
    expectNear(slider[1]->corners[2], {150, 114});
    // The handle is centred on the value.
    EXPECT_NEAR((slider[2]->corners[0].x + slider[2]->corners[2].x) * 0.5f, 150.0f, 1e-3f);
    // A button that cannot be used halves the alpha of its image: 0.8 becomes 0.4.
    EXPECT_NEAR(itemsOf("Locked").at(0)->color.a, 0.4f, 1e-5f);
}

TEST_F(RenderListTest, AnUnknownImageSpriteIsReportedOnceAndDrawnPlain) {
    f.load(R"({"objects": [{"name": "Hud", "components": [{"type": "Canvas"}], "children": [
        {"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"sprite": "nope"}}]}]}]})");
    build();
    // The second build meets the same unknown name again and must not add another line to the log.
    build();
    ASSERT_EQ(itemsOf("Icon").size(), 1u);
    EXPECT_EQ(itemsOf("Icon")[0]->sprite, nullptr);
    int lines = 0;
    // The comparison counts as 1 or 0, so this adds up the matching lines.
    for (const auto& e : f.log().entries()) lines += e.text.find("image sprite 'nope'") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST(RenderList, OverlayItemsFollowTheBuiltOnes) {
    test::SceneFixture f;
    RenderList list;
    // The scene is empty, so the items counted below are the three added by hand.
    list.build(f.engine(), RenderView{});
    list.addRect(DrawItem::Layer::Overlay, {10, 20}, {30, 40}, Color{1, 0, 0, 0.5f});
    list.addTriangle(DrawItem::Layer::Overlay, {0, 0}, {10, 0}, {0, 10}, Color{});
    list.addText(DrawItem::Layer::Overlay, {5, 5}, {100, 20}, "Jump", 22, Color{}, {1, 1});
    ASSERT_EQ(list.items().size(), 3u);
    // The rect is given by its corner and its size, so the opposite corner is (10 + 30, 20 + 40).
    EXPECT_EQ(list.items()[0].corners[2], (Vec2{40, 60}));
    EXPECT_EQ(list.items()[1].kind, DrawItem::Kind::Triangle);
    EXPECT_EQ(list.items()[2].text, "Jump");
    // The next build starts afresh.
    list.build(f.engine(), RenderView{});
    // The scene itself draws nothing, so an item found here would be an overlay left over from the
    // build before.
    EXPECT_TRUE(list.items().empty());
}

}  // namespace
}  // namespace bm
