#include "core/engine/core_types.h"

#include "core/bodies/bodies_types.h"
#include "core/engine/engine.h"

namespace bm {

void registerCoreTypes(Engine& engine) {
    registerBodiesTypes(engine);
}

}  // namespace bm
