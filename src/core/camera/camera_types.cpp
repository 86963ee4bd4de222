/*
 * Adds the three camera components to an engine's type registry, each under its class name as the
 * string key.
 */
#include "core/camera/camera_types.h"

#include "core/camera/camera.h"
#include "core/camera/camera_follow_rig.h"
#include "core/camera/place_in_view.h"
#include "core/engine/engine.h"

namespace bm {

void registerCameraTypes(Engine& engine) {
    engine.types().add<Camera>("Camera");
    engine.types().add<CameraFollowRig>("CameraFollowRig");
    engine.types().add<PlaceInView>("PlaceInView");
}

}  // namespace bm
