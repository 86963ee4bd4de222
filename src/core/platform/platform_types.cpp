/*
 * Creates the application control on the engine's log and hands the engine its ownership.
 */
#include "core/platform/platform_types.h"

#include <memory>

#include "core/engine/engine.h"
#include "core/platform/application_control.h"

namespace bm {

void registerPlatformTypes(Engine& engine) { engine.addSystem(std::make_unique<ApplicationControl>(engine.log())); }

}  // namespace bm
