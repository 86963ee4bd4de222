#include "core/camera/camera_types.h"

#include "core/camera/camera.h"
#include "core/camera/camera_follow_rig.h"
#include "core/engine/engine.h"

namespace bm {

void registerCameraTypes(Engine& engine) {
    engine.types().add<Camera>("Camera");
    engine.types().add<CameraFollowRig>("CameraFollowRig");
}

}  // namespace bm
