#pragma once
// Where sound goes: the SDL mixer in the app, a silent recorder headless.
// All calls come from the main thread.
#include <cstdint>
#include <memory>

#include "core/audio/audio_bus.h"
#include "core/audio/audio_clip.h"

namespace bm {

class AudioBackend {
public:
    using Voice = uint64_t;  // 0 is no voice

    virtual ~AudioBackend() = default;
    // volume 0..1, pitch as a playback-rate factor.
    virtual Voice play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop, AudioBus bus) = 0;
    virtual void stop(Voice voice) = 0;
    virtual void setVolume(Voice voice, float volume) = 0;
    virtual void setPitch(Voice voice, float pitch) = 0;
    virtual void setLoop(Voice voice, bool loop) = 0;
    virtual bool isPlaying(Voice voice) const = 0;
    // 0..1: multiplies every voice of the bus, playing or to come.
    virtual void setBusVolume(AudioBus bus, float volume) = 0;
};

}  // namespace bm
