/*
 * Mixes clips by passing state between two threads through vectors that share one slot index. A
 * slot runs through a cycle: play() fills it, mix() adopts it when the request's id differs from
 * its voice's, mixVoice plays it to its end, a report carries that back, and a later play() frees
 * it through reclaimLocked. Comparing ids tells whether the request, report and voice in a slot
 * belong to the same sound.
 */
#include "core/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace bm {

namespace {

// std::clamp would let a NaN through, and one NaN gain would spoil the mixed sum.
float clampVolume(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }

float clampPitch(float pitch) {
    return std::isfinite(pitch) ? std::clamp(pitch, Mixer::kMinPitch, Mixer::kMaxPitch) : 1.0f;
}

}  // namespace

// Members are built in the order of their declaration: the ratio uses the already clamped
// outputRate_, and the later vectors take their size from owners_. At 22050 Hz output the ratio is
// 2.
Mixer::Mixer(int outputRate, int voiceCount)
    : outputRate_(std::max(outputRate, 1)),
      clipFramesPerOutputFrame_(static_cast<double>(AudioClip::kSampleRate) / outputRate_),
      owners_(static_cast<size_t>(std::max(voiceCount, 1))),
      requests_(owners_.size()),
      reports_(owners_.size()),
      voices_(owners_.size()) {}

Mixer::VoiceId Mixer::play(std::shared_ptr<const AudioClip> clip, VoiceParams params) {
    if (!clip || clip->frameCount() == 0) return kNoVoice;
    // A clip made on first use is made here, on the caller's thread, never in the mix.
    clip->samples();
    std::lock_guard lock(mutex_);
    reclaimLocked();
    auto free = std::find_if(owners_.begin(), owners_.end(), [](const Owner& o) { return o.id == kNoVoice; });
    if (free == owners_.end()) return kNoVoice;
    const size_t slot = static_cast<size_t>(free - owners_.begin());
    const VoiceId id = nextId_;
    // The counter wraps to 1, skipping 0, which is kNoVoice.
    nextId_ = nextId_ == UINT32_MAX ? 1 : nextId_ + 1;
    // The raw pointer is taken before `clip` moves into the owner, whose reference keeps the clip
    // alive for the audio thread.
    requests_[slot] =
        Request{id, clip.get(), clampVolume(params.volume), clampPitch(params.pitch), params.loop, false, params.bus};
    *free = Owner{id, std::move(clip), false};
    return id;
}

void Mixer::stop(VoiceId voice) {
    int slot = slotOf(voice);
    if (slot < 0) return;
    // owners_ belongs to the main thread and needs no lock. The slot stays taken until a later
    // play() reclaims it.
    owners_[slot].stopped = true;
    std::lock_guard lock(mutex_);
    requests_[slot].stop = true;
}

void Mixer::stopAll() {
    std::lock_guard lock(mutex_);
    for (size_t slot = 0; slot < owners_.size(); ++slot) {
        if (owners_[slot].id == kNoVoice) continue;
        owners_[slot].stopped = true;
        requests_[slot].stop = true;
    }
}

void Mixer::setVolume(VoiceId voice, float volume) {
    int slot = slotOf(voice);
    if (slot < 0) return;
    std::lock_guard lock(mutex_);
    requests_[slot].volume = clampVolume(volume);
}

void Mixer::setBusVolume(AudioBus bus, float volume) {
    std::lock_guard lock(mutex_);
    busVolumes_[busIndex(bus)] = clampVolume(volume);
}

void Mixer::setPitch(VoiceId voice, float pitch) {
    int slot = slotOf(voice);
    if (slot < 0) return;
    std::lock_guard lock(mutex_);
    requests_[slot].pitch = clampPitch(pitch);
}

void Mixer::setLoop(VoiceId voice, bool loop) {
    int slot = slotOf(voice);
    if (slot < 0) return;
    std::lock_guard lock(mutex_);
    requests_[slot].loop = loop;
}

bool Mixer::isPlaying(VoiceId voice) const {
    int slot = slotOf(voice);
    if (slot < 0 || owners_[slot].stopped) return false;
    std::lock_guard lock(mutex_);
    // A report with another id is left over from before: mix() has not taken this voice up yet,
    // and it counts as playing.
    const Report& report = reports_[slot];
    return !(report.id == voice && report.finished);
}

int Mixer::playingCount() const {
    int count = 0;
    // isPlaying locks the mutex itself, and std::mutex is not recursive, so the caller must not
    // hold it.
    for (const Owner& owner : owners_)
        if (owner.id != kNoVoice && isPlaying(owner.id)) ++count;
    return count;
}

int Mixer::slotOf(VoiceId voice) const {
    if (voice == kNoVoice) return -1;
    for (size_t slot = 0; slot < owners_.size(); ++slot)
        if (owners_[slot].id == voice) return static_cast<int>(slot);
    return -1;
}

void Mixer::reclaimLocked() {
    for (size_t slot = 0; slot < owners_.size(); ++slot) {
        Owner& owner = owners_[slot];
        if (owner.id == kNoVoice) continue;
        const Report& report = reports_[slot];
        const bool adopted = report.id == owner.id;
        // A voice stopped before the audio thread ever took it up will never be played:
        // the audio thread only takes requests under the mutex we hold.
        if ((adopted && report.finished) || (!adopted && owner.stopped)) {
            // The audio thread's voice may keep an old clip pointer, but being finished it is
            // skipped by mix().
            owner = Owner{};
            requests_[slot] = Request{};
        }
    }
}

void Mixer::takeRequestsLocked() {
    // Copied first, since the starting gain of a new voice uses it.
    mixBusVolumes_ = busVolumes_;
    for (size_t slot = 0; slot < voices_.size(); ++slot) {
        const Request& request = requests_[slot];
        Voice& voice = voices_[slot];
        if (request.id != voice.id) {
            voice = Voice{};
            voice.id = request.id;
            voice.clip = request.clip;
            voice.bus = request.bus;
            // A new voice starts at its full volume: the clip's own attack shapes its start.
            voice.gain = request.volume * mixBusVolumes_[busIndex(request.bus)];
            // A request stopped before it was taken up makes no sound, not even a fade.
            voice.finished = request.id == kNoVoice || request.stop;
        }
        // A finished voice ignores late changes, so setLoop cannot revive it.
        if (voice.finished) continue;
        voice.volume = request.volume;
        voice.pitch = request.pitch;
        voice.loop = request.loop;
        voice.stopping = request.stop;
    }
}

void Mixer::postReportsLocked() {
    for (size_t slot = 0; slot < voices_.size(); ++slot)
        reports_[slot] = Report{voices_[slot].id, voices_[slot].finished};
}

void Mixer::mix(float* out, int frames) {
    {
        std::lock_guard lock(mutex_);
        takeRequestsLocked();
        // Posted at once too, so the main thread sees that a request was taken up before
        // it may free anything that request points to.
        postReportsLocked();
    }
    for (Voice& voice : voices_)
        if (!voice.finished) mixVoice(voice, out, frames);
    std::lock_guard lock(mutex_);
    postReportsLocked();
}

void Mixer::mixVoice(Voice& voice, float* out, int frames) const {
    const std::vector<float>& samples = voice.clip->samples();
    const size_t count = samples.size();
    const double step = voice.pitch * clipFramesPerOutputFrame_;
    const float target = voice.stopping ? 0.0f : voice.volume * mixBusVolumes_[busIndex(voice.bus)];
    constexpr float kGainStep = 1.0f / kRampFrames;
    for (int i = 0; i < frames; ++i) {
        // min and max keep a step from overshooting the target. Going from 1 to 0.5 takes 128
        // frames.
        if (voice.gain < target)
            voice.gain = std::min(voice.gain + kGainStep, target);
        else if (voice.gain > target)
            voice.gain = std::max(voice.gain - kGainStep, target);
        // Silence alone does not end a voice: at volume 0 it keeps advancing through its clip.
        if (voice.stopping && voice.gain <= 0.0f) {
            voice.finished = true;
            return;
        }
        // `position` is below `count` here: play() refuses empty clips, and the end of this loop
        // finishes or wraps the voice.
        const size_t index = static_cast<size_t>(voice.position);
        const float frac = static_cast<float>(voice.position - static_cast<double>(index));
        const float a = samples[index];
        // Past the last sample a looping clip continues at its start; another falls to silence.
        const float b = index + 1 < count ? samples[index + 1] : (voice.loop ? samples[0] : 0.0f);
        out[i] += (a + (b - a) * frac) * voice.gain;
        voice.position += step;
        if (voice.position >= static_cast<double>(count)) {
            if (!voice.loop) {
                voice.finished = true;
                return;
            }
            // One subtraction would not do, as a step can be longer than a short clip: with 4
            // frames, position 3 and step 6 give 9, which wraps to 1.
            voice.position = std::fmod(voice.position, static_cast<double>(count));
        }
    }
}

}  // namespace bm
