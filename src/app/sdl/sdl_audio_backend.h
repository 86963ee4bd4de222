#pragma once
// Sound through an SDL audio device: the software Mixer does the mixing on
// SDL's audio thread, in the device callback; the main thread only posts
// requests to the mixer, so it never waits on the device. The callback mixes
// into a buffer made when the device opened, so it never allocates, and
// clips the sum to -1..1 before copying it to every channel.
#include <SDL.h>

#include <memory>
#include <vector>

#include "core/audio/audio_backend.h"
#include "core/audio/mixer.h"

namespace bm {

class Log;

class SdlAudioBackend : public AudioBackend {
public:
    // Null, after one log line, when no audio device can be opened.
    static std::unique_ptr<SdlAudioBackend> open(Log& log);
    ~SdlAudioBackend() override;

    Voice play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop, AudioBus bus) override;
    void stop(Voice voice) override { mixer_->stop(static_cast<Mixer::VoiceId>(voice)); }
    void setVolume(Voice voice, float volume) override {
        mixer_->setVolume(static_cast<Mixer::VoiceId>(voice), volume);
    }
    void setPitch(Voice voice, float pitch) override { mixer_->setPitch(static_cast<Mixer::VoiceId>(voice), pitch); }
    void setLoop(Voice voice, bool loop) override { mixer_->setLoop(static_cast<Mixer::VoiceId>(voice), loop); }
    bool isPlaying(Voice voice) const override { return mixer_->isPlaying(static_cast<Mixer::VoiceId>(voice)); }
    void setBusVolume(AudioBus bus, float volume) override { mixer_->setBusVolume(bus, volume); }

    // Silences the device without losing the voices' places (the window lost focus).
    void setPaused(bool paused);
    int rate() const { return rate_; }
    int channels() const { return channels_; }

private:
    SdlAudioBackend() = default;
    static void callback(void* self, Uint8* stream, int bytes);
    void fill(float* out, int frames);

    SDL_AudioDeviceID device_ = 0;
    int rate_ = 0;
    int channels_ = 0;
    std::unique_ptr<Mixer> mixer_;
    std::vector<float> scratch_;  // mono, one device buffer long
};

}  // namespace bm
