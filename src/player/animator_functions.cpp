/*
 * Forwards each call to the object that does the work: the player, the game manager, the engine's
 * clock and scenes, or a component held in one of the reference fields. `reflect` publishes the
 * operations under fixed names, so content that calls one by name depends on that spelling. The
 * player is looked up again on each call, not kept here.
 */
#include "player/animator_functions.h"

#include <stdexcept>

#include "core/animation/animator.h"
#include "core/audio/audio_source.h"
#include "core/engine/engine.h"
#include "core/particles/particle_system.h"
#include "player/camera_effects.h"
#include "player/new_player.h"
#include "scenery/audio_trigger.h"
#include "state/game_manager.h"

namespace bm {

void AnimatorFunctions::reflect(ClassBuilder<AnimatorFunctions>& c) {
    c.field("audioSource", &AnimatorFunctions::audioSource);
    c.field("particleSystem", &AnimatorFunctions::particleSystem);
    c.field("setBoolInController", &AnimatorFunctions::setBoolInController);
    c.operation("HidePlayer", &AnimatorFunctions::HidePlayer);
    c.operation("JumpPlayer", &AnimatorFunctions::JumpPlayer);
    c.operation("FreezePlayer", &AnimatorFunctions::FreezePlayer);
    // The cast picks the overload that takes an asset name; a bare `&AnimatorFunctions::PlaySound`
    // would be ambiguous.
    c.operation("PlaySound",
                static_cast<void (AnimatorFunctions::*)(const std::string&)>(&AnimatorFunctions::PlaySound));
    c.operation("EmitParticles", &AnimatorFunctions::EmitParticles);
    c.operation("ScreenShake", &AnimatorFunctions::ScreenShake);
    c.operation("SetTimeScale", &AnimatorFunctions::SetTimeScale);
    c.operation("SetTimeScaleTo", &AnimatorFunctions::SetTimeScaleTo);
    c.operation("SetAnimBoolToFalse", &AnimatorFunctions::SetAnimBoolToFalse);
    c.operation("SetAnimBoolToTrue", &AnimatorFunctions::SetAnimBoolToTrue);
    c.operation("FadeOutMusic", &AnimatorFunctions::FadeOutMusic);
    c.operation("LoadScene", &AnimatorFunctions::LoadScene);
}

// Hiding also freezes: `Hide` passes the same value to `Freeze`, so showing the player again gives
// back control too.
void AnimatorFunctions::HidePlayer(bool hide) { NewPlayer::Instance(engine())->Hide(hide); }

// Skips the grounded check that `NewPlayer::update` makes before its own jump, so a clip can
// launch the player in mid-air.
void AnimatorFunctions::JumpPlayer(float power) { NewPlayer::Instance(engine())->Jump(power); }

// Either value ends shooting, because `Freeze` clears `shooting` both ways.
void AnimatorFunctions::FreezePlayer(bool freeze) { NewPlayer::Instance(engine())->Freeze(freeze); }

void AnimatorFunctions::PlaySound(std::shared_ptr<const AudioClip> whichSound) {
    audioSource->PlayOneShot(std::move(whichSound));
}

void AnimatorFunctions::PlaySound(const std::string& whichSound) {
    std::string error;
    auto clip = engine().assets().get<AudioClip>(whichSound, error);
    // A failed lookup stops here with the asset system's message, before a null clip reaches the
    // audio source.
    if (!clip) throw std::runtime_error("PlaySound: " + error);
    PlaySound(std::move(clip));
}

void AnimatorFunctions::EmitParticles(int amount) { particleSystem->Emit(amount); }

// A length of 1 makes the shake die down at 10 - 1 = 9 per second.
void AnimatorFunctions::ScreenShake(float power) { NewPlayer::Instance(engine())->shakeCamera(power, 1.0f); }

// The scale is shared with the player's freeze-frame and death routines, which set it to 1 when
// they finish, so a value set here may be replaced.
void AnimatorFunctions::SetTimeScale(float time) {
    // The clock refuses a scale that would run time backwards; the clip's author hears of it.
    if (!engine().clock().setTimeScale(time))
        throw std::invalid_argument("time scale " + std::to_string(time) +
                                    " refused: it must be 0 or more; the time scale stays " +
                                    std::to_string(engine().clock().timeScale()));
}

void AnimatorFunctions::SetTimeScaleTo(float timeScale) { SetTimeScale(timeScale); }

void AnimatorFunctions::SetAnimBoolToFalse(const std::string& boolName) {
    setBoolInController->SetBool(boolName, false);
}

void AnimatorFunctions::SetAnimBoolToTrue(const std::string& boolName) { setBoolInController->SetBool(boolName, true); }

void AnimatorFunctions::FadeOutMusic() { GameManager::Instance(engine())->gameMusic->maxVolume = 0.0f; }

void AnimatorFunctions::LoadScene(const std::string& whichLevel) { engine().scenes().loadScene(whichLevel); }

}  // namespace bm
