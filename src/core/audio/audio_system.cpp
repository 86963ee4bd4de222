/*
 * Passes each play to the current back end and keeps a bounded record of plays for counting and
 * dumping. A silent back end serves until another is set. Recorded names are views into the
 * interned set, so entries must not be removed from it while the record is in use.
 */
#include "core/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "core/audio/silent_backend.h"
#include "core/engine/engine.h"
#include "core/scene/game_object.h"

namespace bm {

namespace {
// A long run must not grow the record without end; tests look at short runs.
constexpr size_t kMaxRecorded = 20000;
}  // namespace

AudioSystem::AudioSystem(Engine& engine)
    : engine_(engine), backend_(std::make_unique<SilentBackend>(engine.clock())) {}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
    for (int i = 0; i < kAudioBusCount; ++i) backend_->setBusVolume(static_cast<AudioBus>(i), busVolumes_[i]);
}

void AudioSystem::setBusVolume(AudioBus bus, float volume) {
    // Clamping alone would let NaN through. Any non-finite value mutes the bus, so infinity gives
    // 0 while 1.5 gives 1.
    busVolumes_[busIndex(bus)] = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    backend_->setBusVolume(bus, busVolumes_[busIndex(bus)]);
}

AudioBackend::Voice AudioSystem::play(const GameObject& source, std::shared_ptr<const AudioClip> clip, float volume,
                                      float pitch, bool loop, bool oneShot, AudioBus bus) {
    if (!clip) return 0;
    // Once the record is full, sounds still play but are no longer recorded, so playCount stops
    // rising.
    if (played_.size() < kMaxRecorded) {
        // Room for the whole record at the first play, so later plays never grow it.
        if (played_.capacity() == 0) played_.reserve(kMaxRecorded);
        source.pathInto(pathScratch_);
        // Must precede the return below, which moves the clip away.
        played_.push_back({intern(clip->name()), intern(pathScratch_), engine_.clock().frameCount(), volume, oneShot});
    }
    return backend_->play(std::move(clip), volume, pitch, loop, bus);
}

// Set nodes never move, so a returned view stays valid as more names are added. The lookup takes a
// view, so a known name needs no temporary string.
std::string_view AudioSystem::intern(std::string_view name) {
    auto it = names_.find(name);
    if (it == names_.end()) it = names_.emplace(name).first;
    return *it;
}

int AudioSystem::playCount(const std::string& clip) const {
    int n = 0;
    // The comparison adds 1 for each match; one-shots count too.
    for (auto& p : played_) n += p.clip == clip;
    return n;
}

void AudioSystem::dump(nlohmann::json& root) const {
    auto list = nlohmann::json::array();
    for (auto& p : played_)
        list.push_back({{"clip", p.clip}, {"source", p.source}, {"frame", p.frame}, {"volume", p.volume},
                        {"oneShot", p.oneShot}});
    root["sounds"] = list;
}

}  // namespace bm
