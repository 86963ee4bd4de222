/*
 * Scales the turn by the frame's time: speed 90 gives a quarter turn a second at any frame rate.
 */
#include "world/rotate_object.h"

#include "core/engine/engine.h"

namespace bm {

void RotateObject::update() { transform().rotate(0.0f, -speed * engine().clock().deltaTime()); }

}  // namespace bm
