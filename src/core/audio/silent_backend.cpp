#include "core/audio/silent_backend.h"

#include <algorithm>
#include <cmath>

#include "core/time/game_clock.h"

namespace bm {

namespace {
double duration(float length, float pitch) { return length / std::max(std::fabs(pitch), 1e-3f); }
}  // namespace

AudioBackend::Voice SilentBackend::play(std::shared_ptr<const AudioClip> clip, float, float pitch, bool loop, AudioBus) {
    if (!clip) return 0;
    // Voices that have ended are forgotten so the map stays small.
    std::erase_if(voices_, [&](const auto& v) { return !v.second.loop && clock_.unscaledTime() >= v.second.endsAt; });
    Voice id = next_++;
    voices_[id] = {clock_.unscaledTime() + duration(clip->length(), pitch), clip->length(), pitch, loop};
    return id;
}

void SilentBackend::setPitch(Voice voice, float pitch) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    double left = (it->second.endsAt - clock_.unscaledTime()) * std::fabs(it->second.pitch);
    it->second.pitch = pitch;
    it->second.endsAt = clock_.unscaledTime() + duration(static_cast<float>(left), pitch);
}

void SilentBackend::setLoop(Voice voice, bool loop) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.loop = loop;
}

bool SilentBackend::isPlaying(Voice voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    return it->second.loop || clock_.unscaledTime() < it->second.endsAt;
}

}  // namespace bm
