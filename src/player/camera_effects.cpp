#include "player/camera_effects.h"

#include <stdexcept>

#include "core/engine/engine.h"
#include "player/new_player.h"

namespace bm {

void CameraEffects::reflect(ClassBuilder<CameraEffects>& c) {
    c.field("shakeLength", &CameraEffects::shakeLength);
    c.field("virtualCamera", &CameraEffects::virtualCamera);
}

void CameraEffects::Shake(float shake, float length) {
    // Without a rig the creation step has already reported the fault; the caller's hit goes on.
    if (!virtualCamera) return;
    shakeLength = length;
    noiseChannel().frequencyGain = shake;
}

void CameraEffects::start() {
    Ref<NewPlayer> player = NewPlayer::Instance(engine());
    player->cameraEffects = Ref<CameraEffects>(this);
    virtualCamera = Ref<CameraFollowRig>(gameObject().getComponent<CameraFollowRig>());
    if (!virtualCamera)
        throw std::runtime_error("virtualCamera: no CameraFollowRig on this object, so there is nothing to shake");
    virtualCamera->target = Ref<GameObject>(&player->gameObject());
}

void CameraEffects::update() {
    // Without a rig the creation step has already reported the fault; nothing to decay.
    if (!virtualCamera) return;
    float dt = engine().clock().deltaTime();
    float gain = noiseChannel().frequencyGain;
    gain = gain + (0.0f - gain) * dt * (10.0f - shakeLength);
    noiseChannel().frequencyGain = gain;
}

}  // namespace bm
