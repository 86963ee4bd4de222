#pragma once
// The sound service: the back end every AudioSource plays through, and the
// record of every play in this run (clip, source object, frame), which the
// headless dump lists under "sounds".
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/audio/audio_backend.h"
#include "core/engine/engine_system.h"

namespace bm {

class Engine;

class AudioSystem : public EngineSystem {
public:
    struct Played {
        std::string clip;
        std::string source;  // path of the source's object
        uint64_t frame;
        float volume;
        bool oneShot;
    };

    explicit AudioSystem(Engine& engine);

    AudioBackend& backend() { return *backend_; }
    // The app swaps in its device back end before the first scene loads.
    // The bus volumes set so far carry over to it.
    void setBackend(std::unique_ptr<AudioBackend> backend);

    AudioBackend::Voice play(const std::string& sourcePath, std::shared_ptr<const AudioClip> clip, float volume,
                             float pitch, bool loop, bool oneShot, AudioBus bus = AudioBus::Effects);
    // The player's volume of a bus, 0..1 (clamped).
    void setBusVolume(AudioBus bus, float volume);
    float busVolume(AudioBus bus) const { return busVolumes_[busIndex(bus)]; }
    const std::vector<Played>& played() const { return played_; }
    // How many times a clip was played in this run.
    int playCount(const std::string& clip) const;

    void dump(nlohmann::json& root) const override;

private:
    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Played> played_;
    std::array<float, kAudioBusCount> busVolumes_{1.0f, 1.0f, 1.0f};
};

}  // namespace bm
