#pragma once
// Level geometry written as a character grid. Row 0 is the top row; the
// object's position is the grid's top-left corner; each character is one tile
// of `tileSize` world units:
//   '#' solid block     '=' one-way platform (the top quarter of the tile)
//   '/' slope rising to the right    '\' slope rising to the left
//   anything else: empty
// Runs of blocks and of platforms in a row become one collider each, as child
// objects on the grid's layer, so a level of thousands of tiles stays cheap.
#include <string>
#include <vector>

#include "core/data/type_registry.h"
#include "core/scene/component.h"

namespace bm {

class TileGrid : public Component {
public:
    static void reflect(ClassBuilder<TileGrid>& c);

    // Limits against a small file that would make a huge level: every run of solid tiles
    // and every slope becomes an object with a collider.
    static constexpr std::size_t kMaxCells = 4'000'000;
    static constexpr std::size_t kMaxColliders = 20'000;

    std::vector<std::string> rows;
    float tileSize = 1.0f;

    // The character at a tile, ' ' outside the grid.
    char at(int column, int row) const;
    // World rectangle of the whole grid: top-left and size.
    Vec2 topLeft() const;
    int columns() const;

    void awake() override;

private:
    void addBox(const std::string& name, float left, float top, float width, float height, bool oneWay);
    void addSlope(int column, int row, bool risingRight);
};

}  // namespace bm
