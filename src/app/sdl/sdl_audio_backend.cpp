/*
 * Opens an SDL device and feeds it from a Mixer. open() starts the audio subsystem, opens the
 * device, builds the mixer and buffer to suit what the device granted, and only then lets it run.
 * From there SDL's audio thread enters through callback(), which turns a byte count into frames,
 * and fill() mixes mono chunks and spreads them over the channels.
 */
#include "app/sdl/sdl_audio_backend.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/sdl/quiet_stderr.h"
#include "core/log/log.h"

namespace bm {

namespace {
// 1024 frames is 23 ms at 44100 Hz: short enough not to lag behind a jump, long
// enough that a busy main thread does not starve the device.
constexpr Uint16 kBufferFrames = 1024;
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(Log& log) {
    int started = 0;
    {
        // The inner scope ends before anything is logged, so only SDL's own probing is silenced.
        QuietStderr quiet;
        started = SDL_InitSubSystem(SDL_INIT_AUDIO);
    }
    if (started != 0) {
        log.warning(std::string("no sound: SDL audio did not start (") + SDL_GetError() + ")");
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioBackend::callback;
    want.userdata = b.get();
    SDL_AudioSpec have{};
    {
        QuietStderr quiet;
        // Rate, channel count and buffer size may come back different from the request, so the
        // code below reads them from `have`. The sample format may not change, which is why the
        // callback can always write floats.
        b->device_ = SDL_OpenAudioDevice(
            nullptr, 0, &want, &have,
            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    }
    if (b->device_ == 0) {
        log.warning(std::string("no sound: no audio device could be opened (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    b->rate_ = have.freq;
    b->channels_ = std::max<int>(1, have.channels);
    b->mixer_ = std::make_unique<Mixer>(have.freq);
    // At least kBufferFrames long, so fill() never gets a chunk size of zero, with which its loop
    // would not end.
    b->scratch_.assign(std::max<size_t>(have.samples, kBufferFrames), 0.0f);
    // SDL opens a device paused. Starting it last means the callback cannot run before channels_,
    // mixer_ and scratch_ are ready.
    SDL_PauseAudioDevice(b->device_, 0);
    log.info("sound: " + std::to_string(have.freq) + " Hz, " + std::to_string(have.channels) + " channel(s)");
    return b;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Closing waits for a running callback, so the mixer outlives every mix() call.
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioBackend::Voice SdlAudioBackend::play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop,
                                          AudioBus bus) {
    return mixer_->play(std::move(clip), Mixer::VoiceParams{volume, pitch, loop, bus});
}

void SdlAudioBackend::setPaused(bool paused) { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }

void SdlAudioBackend::callback(void* self, Uint8* stream, int bytes) {
    auto* b = static_cast<SdlAudioBackend*>(self);
    // For stereo, 8192 bytes are 2048 floats, or 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float)) / b->channels_;
    b->fill(reinterpret_cast<float*>(stream), frames);
}

// Works in pieces because a request may be longer than scratch_: 2500 frames with a 1024-frame
// buffer go out as 1024, 1024 and 452.
void SdlAudioBackend::fill(float* out, int frames) {
    const int chunk = static_cast<int>(scratch_.size());
    for (int done = 0; done < frames;) {
        const int n = std::min(chunk, frames - done);
        std::memset(scratch_.data(), 0, sizeof(float) * static_cast<size_t>(n));
        mixer_->mix(scratch_.data(), n);
        float* dst = out + static_cast<ptrdiff_t>(done) * channels_;
        for (int i = 0; i < n; ++i) {
            const float v = std::clamp(scratch_[static_cast<size_t>(i)], -1.0f, 1.0f);
            for (int c = 0; c < channels_; ++c) dst[i * channels_ + c] = v;
        }
        done += n;
    }
}

}  // namespace bm
