#pragma once
// The look of the TileGrid on the same object. Each tile is drawn as the
// sprite for its character, stretched to fill the tile; a solid tile with no
// solid tile above it uses `top` (grass, a ledge) when one is given. A
// character without a sprite is drawn as a plain shape in the default ground
// colours. `color` tints every tile. A TileGrid without this component is
// drawn in the default colours at sorting order 0.
#include <memory>

#include "core/data/type_registry.h"
#include "core/render/sprite.h"
#include "core/scene/component.h"

namespace bm {

class TileGridRenderer : public Component {
public:
    static void reflect(ClassBuilder<TileGridRenderer>& c);

    std::shared_ptr<const Sprite> solid;       // '#'
    std::shared_ptr<const Sprite> top;         // '#' open to the sky
    std::shared_ptr<const Sprite> platform;    // '='
    std::shared_ptr<const Sprite> slopeRight;  // '/'
    std::shared_ptr<const Sprite> slopeLeft;   // '\'
    Color color{};
    int sortingOrder = 0;
};

}  // namespace bm
