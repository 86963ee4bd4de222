/*
 * Adds the 2D physics and laser watch systems to an engine, then registers the body, collider,
 * grid and laser components under their content names. Colliders use the Physics2D system without
 * checking that it exists, so this has to run before the first collider is enabled.
 */
#include "core/bodies/bodies_types.h"

#include "core/bodies/box_collider_2d.h"
#include "core/bodies/circle_collider_2d.h"
#include "core/bodies/line_laser.h"
#include "core/bodies/line_laser_watch.h"
#include "core/bodies/physics_2d.h"
#include "core/bodies/polygon_collider_2d.h"
#include "core/bodies/rigidbody_2d.h"
#include "core/bodies/rigidbody_3d.h"
#include "core/bodies/tile_grid.h"
#include "core/engine/engine.h"

namespace bm {

void registerBodiesTypes(Engine& engine) {
    engine.addSystem(std::make_unique<Physics2D>(engine));
    engine.addSystem(std::make_unique<LineLaserWatch>());
    auto& types = engine.types();
    types.add<Rigidbody2D>("Rigidbody2D");
    types.add<Collider2D>("Collider2D");
    types.add<BoxCollider2D>("BoxCollider2D");
    types.add<CircleCollider2D>("CircleCollider2D");
    types.add<PolygonCollider2D>("PolygonCollider2D");
    types.add<TileGrid>("TileGrid");
    types.add<LineLaser>("LineLaser");
    types.add<Rigidbody3D>("Rigidbody3D");
}

}  // namespace bm
