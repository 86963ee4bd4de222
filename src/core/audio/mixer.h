#pragma once
// The software mixer: a fixed set of voices, each playing one clip at a volume and a pitch,
// added together into a mono float buffer. It knows no audio device; a back end calls mix().
//
// Threads and hand-over. Two threads use a Mixer:
//  - the main thread calls everything except mix(): play() returns a voice id, and stop(),
//    setVolume(), setPitch(), setLoop() and isPlaying() take that id;
//  - the audio thread (the device callback) calls mix() only.
// The main thread never touches a playing voice. It writes a per-voice request (clip,
// volume, pitch, loop, stop) under `mutex_`; at the start of each mix() the audio thread
// copies the requests into its own voices under the same mutex, mixes without it, and at the
// end posts each voice's state back (still playing, or finished) under it again. Either side
// holds the mutex only long enough to copy a few words per voice, and mix() never allocates.
// Later requests overwrite earlier ones, so any number of calls between two mix() calls
// costs nothing and only the latest volume counts.
//
// Clip lifetime: play() keeps a shared reference to its clip on the main thread; it is
// dropped (on the main thread) only after the audio thread has reported the voice finished,
// so a clip is never freed while mix() reads it, and never freed on the audio thread.
//
// Without an audio device (headless runs), call mix() into a scratch buffer at the game's
// pace: that is what moves voices forward and ends them.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "core/audio/audio_bus.h"
#include "core/audio/audio_clip.h"

namespace bm {

class Mixer {
public:
    using VoiceId = std::uint32_t;
    static constexpr VoiceId kNoVoice = 0;
    // Volume changes and stops move the gain by at most 1/kRampFrames per frame
    // (256 frames is 5.8 ms at 44100 Hz): short enough to feel instant, long enough not to click.
    static constexpr int kRampFrames = 256;
    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 16.0f;

    struct VoiceParams {
        float volume = 1.0f;  // 0..1, clamped
        float pitch = 1.0f;   // playback rate: 2 is an octave up and half as long; clamped
        bool loop = false;    // start again from the beginning at the end
        AudioBus bus = AudioBus::Effects;
    };

    // `outputRate` is the device's frames per second; clips at 44100 Hz are resampled to it.
    explicit Mixer(int outputRate = AudioClip::kSampleRate, int voiceCount = 32);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Main thread. Starts `clip` from its beginning on a free voice. Returns kNoVoice when the
    // clip is empty or every voice is busy (the sound is then skipped).
    VoiceId play(std::shared_ptr<const AudioClip> clip, VoiceParams params);
    VoiceId play(std::shared_ptr<const AudioClip> clip) { return play(std::move(clip), VoiceParams{}); }
    // Main thread. Fades the voice out over at most kRampFrames; it counts as stopped at once.
    void stop(VoiceId voice);
    void stopAll();
    void setVolume(VoiceId voice, float volume);
    void setPitch(VoiceId voice, float pitch);
    void setLoop(VoiceId voice, bool loop);
    // Main thread. Multiplies the volume of every voice on `bus` (0..1, clamped), playing or
    // to come; the change ramps like a voice's own volume.
    void setBusVolume(AudioBus bus, float volume);
    float busVolume(AudioBus bus) const { return busVolumes_[busIndex(bus)]; }
    // Main thread. True from play() until stop() or until mix() has played the clip's end.
    // Unknown and finished ids give false.
    bool isPlaying(VoiceId voice) const;
    int playingCount() const;
    int voiceCount() const { return static_cast<int>(owners_.size()); }
    int outputRate() const { return outputRate_; }

    // Audio thread. Adds `frames` mono frames of every playing voice to `out` (the caller
    // clears it first; the sum may exceed -1..1 and is clipped by the back end).
    void mix(float* out, int frames);

private:
    // Written by the main thread, read by the audio thread, both under mutex_.
    struct Request {
        VoiceId id = kNoVoice;
        const AudioClip* clip = nullptr;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool stop = false;
        AudioBus bus = AudioBus::Effects;
    };
    // Written by the audio thread, read by the main thread, both under mutex_.
    struct Report {
        VoiceId id = kNoVoice;
        bool finished = true;
    };
    // Main thread only: the owner of a voice slot and of its clip reference.
    struct Owner {
        VoiceId id = kNoVoice;
        std::shared_ptr<const AudioClip> clip;
        bool stopped = false;
    };
    // Audio thread only.
    struct Voice {
        VoiceId id = kNoVoice;
        const AudioClip* clip = nullptr;
        double position = 0.0;  // frames into the clip
        float gain = 0.0f;      // the volume actually applied, ramping towards the target
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool stopping = false;
        bool finished = true;
        AudioBus bus = AudioBus::Effects;
    };

    // Frees slots whose voices the audio thread has finished with. Caller holds mutex_.
    void reclaimLocked();
    // The slot of a live voice id, or -1. Main thread.
    int slotOf(VoiceId voice) const;
    void takeRequestsLocked();
    void postReportsLocked();
    void mixVoice(Voice& voice, float* out, int frames) const;

    int outputRate_;
    double clipFramesPerOutputFrame_;
    VoiceId nextId_ = 1;
    std::vector<Owner> owners_;
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    std::vector<Report> reports_;
    std::vector<Voice> voices_;
    std::array<float, kAudioBusCount> busVolumes_{1.0f, 1.0f, 1.0f};       // main thread, under mutex_
    std::array<float, kAudioBusCount> mixBusVolumes_{1.0f, 1.0f, 1.0f};    // audio thread's copy
};

}  // namespace bm
