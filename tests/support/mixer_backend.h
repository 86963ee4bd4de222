/*
 * Forwards each audio call to a Mixer held by value, casting between the interface's voice handle
 * and the mixer's id, so a handle means something only to the back end that gave it.
 */
#pragma once
// A sound back end that plays through a Mixer, so a test hears what a device would.
#include <memory>
#include <vector>

#include "core/audio/audio_backend.h"
#include "core/audio/mixer.h"

namespace bm::test {

class MixerBackend : public AudioBackend {
public:
    Mixer mixer;
    Voice play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop, AudioBus bus) override {
        return mixer.play(std::move(clip), {volume, pitch, loop, bus});
    }
    void stop(Voice v) override { mixer.stop(static_cast<Mixer::VoiceId>(v)); }
    void setVolume(Voice v, float volume) override { mixer.setVolume(static_cast<Mixer::VoiceId>(v), volume); }
    void setPitch(Voice v, float pitch) override { mixer.setPitch(static_cast<Mixer::VoiceId>(v), pitch); }
    void setLoop(Voice v, bool loop) override { mixer.setLoop(static_cast<Mixer::VoiceId>(v), loop); }
    bool isPlaying(Voice v) const override { return mixer.isPlaying(static_cast<Mixer::VoiceId>(v)); }
    void setBusVolume(AudioBus bus, float volume) override { mixer.setBusVolume(bus, volume); }
    // Renders the next block on request, with one float per frame. The count must not be negative,
    // as the cast to size_t would turn it into a huge size.
    std::vector<float> mix(int frames) {
        std::vector<float> out(static_cast<size_t>(frames), 0.0f);
        mixer.mix(out.data(), frames);
        return out;
    }
};

}  // namespace bm::test
