#pragma once
// A sound source on a scene object: one clip played from the start, looped or
// not, plus one-shots layered on top with their own volume scale.
#include <memory>

#include "core/audio/audio_backend.h"
#include "core/audio/audio_bus.h"
#include "core/audio/audio_clip.h"
#include "core/data/type_registry.h"
#include "core/scene/component.h"

namespace bm {

class AudioSystem;

class AudioSource : public Component {
public:
    static void reflect(ClassBuilder<AudioSource>& c);

    std::shared_ptr<const AudioClip> clip;
    bool playOnAwake = false;
    // Whose volume setting this source follows: effects, music or voices. Read when a clip starts.
    AudioBus bus = AudioBus::Effects;

    // Volume, pitch and loop changes reach a clip that is playing at once; the mixer ramps
    // volume changes over a few milliseconds, so a fade stepped every frame never clicks.
    bool loop() const { return loop_; }
    void setLoop(bool loop);

    float volume() const { return volume_; }
    // Kept within 0..1.
    void setVolume(float v);
    float pitch() const { return pitch_; }
    void setPitch(float p);

    // Plays `clip` from the start, replacing what this source was playing.
    void Play();
    void Stop();
    void Pause() { Stop(); }
    // Plays `oneShot` once at volume × volumeScale, alongside whatever plays.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    bool isPlaying() const;

    void awake() override;
    void onDisable() override { Stop(); }

private:
    AudioSystem& audio() const;

    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    AudioBackend::Voice voice_ = 0;
};

}  // namespace bm
