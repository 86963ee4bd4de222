#pragma once
// Sits on the follow camera rig: makes the rig follow the player, registers
// itself as the player's `cameraEffects`, and provides the camera shake used by
// hits, pounds and monster deaths. The shake is the frequency gain of the rig's
// noise channel; it dies down at 10 - `shakeLength` per second of simulated time.
#include "core/camera/camera_follow_rig.h"
#include "core/camera/noise_channel.h"
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class CameraEffects : public Behaviour {
public:
    static void reflect(ClassBuilder<CameraEffects>& c);

    // The rig's shake noise; its frequency gain is the shake strength. Throws
    // MissingReference until the rig has been fetched at creation.
    NoiseChannel& noiseChannel() const { return virtualCamera->noise; }
    // Sets the decay rate, 10 - shakeLength per second: 10 keeps the shake, above 10 it grows.
    float shakeLength = 10.0f;
    Ref<CameraFollowRig> virtualCamera;

    // A new shake replaces the current one; shakes do not add up. Without a rig (reported at
    // creation) it does nothing.
    void Shake(float shake, float length);

    void start() override;
    void update() override;
};

}  // namespace bm
