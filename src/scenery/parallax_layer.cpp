/*
 * Shifts a layer's local position by a scaled share of the camera change it is given.
 */
#include "scenery/parallax_layer.h"

#include "core/data/vec3_codec.h"
#include "core/engine/engine.h"

namespace bm {

void ParallaxLayer::reflect(ClassBuilder<ParallaxLayer>& c) {
    c.field("parallaxAmount", &ParallaxLayer::parallaxAmount);
    c.field("newPosition", &ParallaxLayer::newPosition);
}

void ParallaxLayer::MoveLayer(float positionChangeX, float positionChangeY) {
    const float t = engine().clock().deltaTime();
    Transform& tr = transform();
    Vec2 local = tr.localPosition();
    newPosition = {local.x, local.y, 0.0f};
    // With parallaxAmount 0.5, t 0.02 and a change of -1 (camera one unit right), the layer moves
    // 0.4 left.
    newPosition.x = local.x - t * (parallaxAmount * kFactor * positionChangeX);
    newPosition.y = local.y - t * (parallaxAmount * kFactor * positionChangeY);
    tr.setLocalPosition({newPosition.x, newPosition.y});
}

}  // namespace bm
