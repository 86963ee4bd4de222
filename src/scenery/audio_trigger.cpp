/*
 * Fades one sound source in and out according to a flag set by physics callbacks. start silences
 * the source and launches the routine that later enables the box collider. From then on
 * onTriggerStay and onTriggerExit switch triggered, and update reads it each frame to raise the
 * volume, lower it or stop. Reset has to run before update, because it fetches audioSource.
 */
#include "scenery/audio_trigger.h"

#include "core/animation/animator.h"
#include "core/audio/audio_source.h"
#include "core/bodies/box_collider_2d.h"
#include "core/engine/engine.h"
#include "player/new_player.h"
#include "state/game_manager.h"
#include "state/hud.h"

namespace bm {

void AudioTrigger::reflect(ClassBuilder<AudioTrigger>& c) {
    c.field("audioSource", &AudioTrigger::audioSource);
    c.field("autoPlay", &AudioTrigger::autoPlay);
    c.field("controlsTitle", &AudioTrigger::controlsTitle);
    c.field("fadeSpeed", &AudioTrigger::fadeSpeed);
    c.field("loop", &AudioTrigger::loop);
    c.field("sound", &AudioTrigger::sound);
    c.field("maxVolume", &AudioTrigger::maxVolume);
    c.field("triggered", &AudioTrigger::triggered);
}

void AudioTrigger::Reset(bool play, std::shared_ptr<const AudioClip> clip, float startVolume) {
    audioSource = Ref<AudioSource>(gameObject().getComponent<AudioSource>());
    audioSource->setVolume(startVolume);
    audioSource->clip = std::move(clip);
    if (play) audioSource->Play();  // Play stops what played and starts from the beginning
}

void AudioTrigger::start() {
    Reset(false, sound, 0.0f);
    startRoutine("EnableCollider", EnableCollider());
}

Routine AudioTrigger::EnableCollider() {
    co_await wait(kColliderDelay);
    gameObject().getComponent<BoxCollider2D>()->setEnabled(true);
}

void AudioTrigger::update() {
    AudioSource& source = *audioSource;
    source.setLoop(loop);
    // A scene without a player (a menu) counts as one whose player is alive.
    Ref<NewPlayer> player = NewPlayer::Instance(engine());
    // This branch leaves volume and triggered alone, so after a revival inside the zone the sound
    // restarts at the volume it had.
    if (player && player->dead) {
        source.Stop();
        return;
    }
    const float step = fadeSpeed * engine().clock().deltaTime();
    if (triggered || autoPlay) {
        // A sound that does not loop is started again here once it has ended.
        if (!source.isPlaying()) source.Play();
        // The check comes before the step, so the volume may pass maxVolume by up to one step:
        // 0.01 at fadeSpeed 0.5 and a 0.02 second frame.
        if (source.volume() < maxVolume) source.setVolume(source.volume() + step);
    } else if (source.volume() > 0.0f) {
        source.setVolume(source.volume() - step);
    } else {
        source.Stop();
    }
}

bool AudioTrigger::isPlayer(const Collider2D& other) const {
    Ref<NewPlayer> player = NewPlayer::Instance(engine());
    return player && &other.gameObject() == &player->gameObject();
}

void AudioTrigger::onTriggerStay(Collider2D& other) {
    // The triggered test limits the title call to once per visit, although this callback repeats
    // while the player stays.
    if (!isPlayer(other) || triggered) return;
    if (controlsTitle) GameManager::Instance(engine())->hud->animator->SetBool("showTitle", true);
    triggered = true;
}

void AudioTrigger::onTriggerExit(Collider2D& other) {
    if (isPlayer(other)) triggered = false;
}

}  // namespace bm
