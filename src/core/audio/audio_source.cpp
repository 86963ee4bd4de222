/*
 * Plays sounds for a scene object through the engine's AudioSystem, holding the handle of one main
 * voice. Setters store their value and forward it only while a handle is held; otherwise it takes
 * effect at the next Play. One-shots keep no handle, so neither Stop nor later setter calls reach
 * them.
 */
#include "core/audio/audio_source.h"

#include <algorithm>

#include "core/audio/audio_system.h"
#include "core/engine/engine.h"

namespace bm {

void AudioSource::reflect(ClassBuilder<AudioSource>& c) {
    c.field("clip", &AudioSource::clip);
    c.property("volume", &AudioSource::volume, &AudioSource::setVolume);
    c.property("pitch", &AudioSource::pitch, &AudioSource::setPitch);
    c.property("loop", &AudioSource::loop, &AudioSource::setLoop);
    c.field("playOnAwake", &AudioSource::playOnAwake);
    c.field("bus", &AudioSource::bus);
    c.readOnly("isPlaying", &AudioSource::isPlaying);
    c.operation("Play", &AudioSource::Play);
    c.operation("Stop", &AudioSource::Stop);
}

AudioSystem& AudioSource::audio() const { return *engine().system<AudioSystem>(); }

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (voice_) audio().backend().setVolume(voice_, volume_);
}

void AudioSource::setPitch(float p) {
    pitch_ = p;
    if (voice_) audio().backend().setPitch(voice_, pitch_);
}

void AudioSource::setLoop(bool loop) {
    if (loop == loop_) return;
    loop_ = loop;
    if (voice_) audio().backend().setLoop(voice_, loop_);
}

void AudioSource::Play() {
    // Comes before the clip test, so playing with no clip still silences the old voice. Without
    // it, overwriting the handle would leave a looping voice that this source can't stop.
    Stop();
    if (!clip) return;
    voice_ = audio().play(gameObject(), clip, volume_, pitch_, loop_, false, bus);
}

void AudioSource::Stop() {
    if (!voice_) return;
    audio().backend().stop(voice_);
    voice_ = 0;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    // The product is clamped, not the scale: volume 0.5 with scale 3 gives 1.5 and plays at 1.
    audio().play(gameObject(), std::move(oneShot), std::clamp(volume_ * volumeScale, 0.0f, 1.0f), pitch_,
                 false, true, bus);
}

// The handle stays set after a clip ends by itself, so the back end has to be asked.
bool AudioSource::isPlaying() const { return voice_ && audio().backend().isPlaying(voice_); }

void AudioSource::awake() {
    if (playOnAwake) Play();
}

}  // namespace bm
