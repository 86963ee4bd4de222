#pragma once
// The headless back end: plays nothing, but knows how long each voice would
// sound (clip length over pitch, in real seconds of the engine's unscaled clock).
#include <array>
#include <vector>

#include "core/audio/audio_backend.h"

namespace bm {

class GameClock;

class SilentBackend : public AudioBackend {
public:
    explicit SilentBackend(const GameClock& clock) : clock_(clock) {}

    Voice play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop, AudioBus bus) override;
    void stop(Voice voice) override;
    void setVolume(Voice, float) override {}
    void setPitch(Voice voice, float pitch) override;
    void setLoop(Voice voice, bool loop) override;
    bool isPlaying(Voice voice) const override;
    // Kept so tests can see what the player's volumes reached.
    void setBusVolume(AudioBus bus, float volume) override { busVolumes_[busIndex(bus)] = volume; }
    float busVolume(AudioBus bus) const { return busVolumes_[busIndex(bus)]; }

private:
    struct Playing {
        Voice voice;
        double endsAt;  // unscaled seconds
        float length;   // seconds at normal pitch
        float pitch;
        bool loop;
    };
    Playing* find(Voice voice);
    const Playing* find(Voice voice) const;

    const GameClock& clock_;
    // A list, not a map: its room is reused, so playing a sound does not allocate.
    std::vector<Playing> voices_;
    Voice next_ = 1;
    std::array<float, kAudioBusCount> busVolumes_{1.0f, 1.0f, 1.0f};
};

}  // namespace bm
