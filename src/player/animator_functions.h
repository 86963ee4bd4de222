#pragma once
// Animation-event relay: sits next to an animation controller (the player's
// and every monster's object carry one) and offers simple operations that the
// clips call at key frames: freeze, hide or launch the player, play a sound,
// emit particles, shake the camera, change the time scale, set a bool on
// another controller, fade out the music and load a scene.
#include <memory>
#include <string>

#include "core/audio/audio_clip.h"
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class Animator;
class AudioSource;
class ParticleSystem;

class AnimatorFunctions : public Behaviour {
public:
    static void reflect(ClassBuilder<AnimatorFunctions>& c);

    Ref<AudioSource> audioSource;        // for PlaySound
    Ref<ParticleSystem> particleSystem;  // for EmitParticles
    Ref<Animator> setBoolInController;   // for SetAnimBoolToFalse / SetAnimBoolToTrue

    void HidePlayer(bool hide);
    // `power` is the jump multiplier.
    void JumpPlayer(float power);
    void FreezePlayer(bool freeze);
    void PlaySound(std::shared_ptr<const AudioClip> whichSound);
    // From content: the clip by its asset name.
    void PlaySound(const std::string& whichSound);
    void EmitParticles(int amount);
    void ScreenShake(float power);
    void SetTimeScale(float time);
    void SetTimeScaleTo(float timeScale);
    void SetAnimBoolToFalse(const std::string& boolName);
    void SetAnimBoolToTrue(const std::string& boolName);
    // The game music's zone stops rising: its AudioTrigger's maxVolume becomes 0.
    void FadeOutMusic();
    // A plain load by name at the end of this frame; an unknown name loads nothing.
    void LoadScene(const std::string& whichLevel);
};

}  // namespace bm
