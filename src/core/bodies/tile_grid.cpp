/*
 * Turns rows of characters into child objects with colliders when the grid awakes. awake() scans
 * each row from left to right, sends a run of equal solid characters to addBox() as one box and
 * each slope tile to addSlope() as one triangle. Both work from the grid's top-left corner, with x
 * growing to the right and y falling by one tile size per row. The check attached to `rows` in
 * reflect() bounds how many cells and colliders a grid may ask for.
 */
#include "core/bodies/tile_grid.h"

#include <algorithm>

#include "core/bodies/box_collider_2d.h"
#include "core/bodies/polygon_collider_2d.h"
#include "core/engine/engine.h"

namespace bm {

namespace {

// Counts colliders by the same rule awake() uses to make them, so the two must change together. A
// run starts where a solid character differs from its left neighbour: "##==#/" counts 4, three
// runs and one slope.
bool withinGridLimits(const std::vector<std::string>& rows) {
    std::size_t cells = 0, colliders = 0;
    for (const std::string& row : rows) {
        cells += row.size();
        for (std::size_t i = 0; i < row.size(); ++i) {
            char ch = row[i];
            bool startsRun = (ch == '#' || ch == '=') && (i == 0 || row[i - 1] != ch);
            colliders += startsRun || ch == '/' || ch == '\\';
        }
    }
    return cells <= TileGrid::kMaxCells && colliders <= TileGrid::kMaxColliders;
}

}  // namespace

void TileGrid::reflect(ClassBuilder<TileGrid>& c) {
    c.field("rows", &TileGrid::rows,
            {withinGridLimits, "at most 4000000 tiles, of which at most 20000 runs of solid tiles and slopes"});
    c.field("tileSize", &TileGrid::tileSize,
            {[](const float& s) { return s > 0.0f && s <= 1000.0f; }, "a tile size above 0 and at most 1000"});
}

char TileGrid::at(int column, int row) const {
    if (row < 0 || row >= static_cast<int>(rows.size())) return ' ';
    // Rows may differ in length, so the column is checked against this row and not against
    // columns().
    const std::string& r = rows[static_cast<size_t>(row)];
    if (column < 0 || column >= static_cast<int>(r.size())) return ' ';
    return r[static_cast<size_t>(column)];
}

Vec2 TileGrid::topLeft() const { return gameObject().transform().position(); }

int TileGrid::columns() const {
    size_t n = 0;
    for (auto& r : rows) n = std::max(n, r.size());
    return static_cast<int>(n);
}

void TileGrid::awake() {
    const float s = tileSize;
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        int cols = static_cast<int>(rows[static_cast<size_t>(row)].size());
        for (int col = 0; col < cols;) {
            char ch = at(col, row);
            if (ch == '#' || ch == '=') {
                int end = col;
                while (end < cols && at(end, row) == ch) ++end;
                bool oneWay = ch == '=';
                // addBox() measures the height down from the tile's top, so the thinner platform
                // stays flush with neighbouring blocks.
                float height = oneWay ? s * 0.25f : s;
                addBox(std::string(oneWay ? "Platform" : "Ground") + " " + std::to_string(row) + ":" +
                           std::to_string(col),
                       col * s, -row * s, (end - col) * s, height, oneWay);
                // Resuming past the run keeps its remaining tiles from getting boxes of their own.
                col = end;
            } else {
                if (ch == '/' || ch == '\\') addSlope(col, row, ch == '/');
                ++col;
            }
        }
    }
}

void TileGrid::addBox(const std::string& name, float left, float top, float width, float height, bool oneWay) {
    GameObject& child = engine().createObject(name, &gameObject());
    child.layer = gameObject().layer;
    child.tag = gameObject().tag;
    auto& box = child.addComponent<BoxCollider2D>();
    engine().types().describe(box);
    box.setSize({width, height});
    // The offset is the box's centre. With tile size 1, a run over columns 2 to 4 of row 1 has
    // left 2, top -1, width 3 and height 1, which gives (3.5, -1.5).
    box.setOffset({left + width / 2.0f, top - height / 2.0f});
    box.setOneWay(oneWay);
}

void TileGrid::addSlope(int column, int row, bool risingRight) {
    const float s = tileSize;
    float left = column * s, right = left + s, top = -row * s, bottom = top - s;
    GameObject& child = engine().createObject("Slope " + std::to_string(row) + ":" + std::to_string(column),
                                              &gameObject());
    child.layer = gameObject().layer;
    child.tag = gameObject().tag;
    auto& poly = child.addComponent<PolygonCollider2D>();
    engine().types().describe(poly);
    // Both triangles list their corners counter-clockwise; only the high corner changes sides.
    if (risingRight) poly.setPoints({{left, bottom}, {right, bottom}, {right, top}});
    else poly.setPoints({{left, bottom}, {right, bottom}, {left, top}});
}

}  // namespace bm
