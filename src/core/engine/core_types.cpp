#include "core/engine/core_types.h"

#include "core/engine/engine.h"

namespace bm {

void registerCoreTypes(Engine& engine) { (void)engine; }

}  // namespace bm
