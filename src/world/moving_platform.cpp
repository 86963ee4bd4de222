/*
 * Decides in each physics tick which marker to head for, then takes one step towards it; the
 * direction is remembered between ticks because between the markers the position alone does not
 * tell it.
 */
#include "world/moving_platform.h"

#include "core/engine/engine.h"
#include "core/math/move_towards.h"

namespace bm {

namespace {
// Marker positions are compared with a squared-distance tolerance rather than exactly.
bool at(Vec2 a, Vec2 b) { return (a - b).sqrMagnitude() < 1e-10f; }
}  // namespace

void MovingPlatform::reflect(ClassBuilder<MovingPlatform>& c) {
    c.field("pos1", &MovingPlatform::pos1);
    c.field("pos2", &MovingPlatform::pos2);
    c.field("platformSpeed", &MovingPlatform::platformSpeed);
    c.field("nextPos", &MovingPlatform::nextPos);
}

void MovingPlatform::awake() { nextPos = pos1->transform().position(); }

void MovingPlatform::fixedUpdate() {
    Transform& t = gameObject().transform();
    Vec2 here = t.position();
    if (at(here, pos1->transform().position())) towardPos2_ = true;
    // Tested last, so if both markers share a place the platform heads for pos1.
    if (at(here, pos2->transform().position())) towardPos2_ = false;
    nextPos = (towardPos2_ ? pos2 : pos1)->transform().position();
    // A turn needs a position within 0.00001 units of the marker, so a step must not pass it.
    t.setPosition(moveTowards(here, nextPos, platformSpeed * engine().clock().deltaTime()));
}

}  // namespace bm
