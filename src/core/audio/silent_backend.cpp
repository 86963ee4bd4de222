/*
 * Turns each play() into a deadline on the unscaled clock, and isPlaying() answers by comparing
 * the clock with it. A voice that has ended stays in the list until a later play() sweeps it out,
 * while a looping one is kept whatever its deadline says.
 */
#include "core/audio/silent_backend.h"

#include <algorithm>
#include <cmath>

#include "core/time/game_clock.h"

namespace bm {

namespace {
// The sign of the pitch is dropped and its size kept at 0.001 or more, so pitch 0 gives a long but
// finite time. A 2 s clip lasts 1 s at pitch 2 or -2.
double duration(float length, float pitch) { return length / std::max(std::fabs(pitch), 1e-3f); }
}  // namespace

AudioBackend::Voice SilentBackend::play(std::shared_ptr<const AudioClip> clip, float, float pitch, bool loop, AudioBus) {
    if (!clip) return 0;
    // Voices that have ended are forgotten so the list stays small.
    std::erase_if(voices_, [&](const Playing& v) { return !v.loop && clock_.unscaledTime() >= v.endsAt; });
    Voice id = next_++;
    voices_.push_back({id, clock_.unscaledTime() + duration(clip->length(), pitch), clip->length(), pitch, loop});
    return id;
}

SilentBackend::Playing* SilentBackend::find(Voice voice) {
    for (Playing& v : voices_)
        if (v.voice == voice) return &v;
    return nullptr;
}

const SilentBackend::Playing* SilentBackend::find(Voice voice) const {
    return const_cast<SilentBackend*>(this)->find(voice);
}

void SilentBackend::stop(Voice voice) {
    std::erase_if(voices_, [&](const Playing& v) { return v.voice == voice; });
}

void SilentBackend::setPitch(Voice voice, float pitch) {
    Playing* v = find(voice);
    if (!v) return;
    // Seconds of clip still unplayed, whatever the pitch: 1 s left at pitch 2 is 2 s of clip,
    // which then takes 4 s at pitch 0.5.
    double left = (v->endsAt - clock_.unscaledTime()) * std::fabs(v->pitch);
    v->pitch = pitch;
    v->endsAt = clock_.unscaledTime() + duration(static_cast<float>(left), pitch);
}

void SilentBackend::setLoop(Voice voice, bool loop) {
    if (Playing* v = find(voice)) v->loop = loop;
}

bool SilentBackend::isPlaying(Voice voice) const {
    const Playing* v = find(voice);
    if (!v) return false;
    return v->loop || clock_.unscaledTime() < v->endsAt;
}

}  // namespace bm
