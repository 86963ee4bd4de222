#pragma once
// The sound service: the back end every AudioSource plays through, and the
// record of every play in this run (clip, source object, frame), which the
// headless dump lists under "sounds".
#include <array>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/audio/audio_backend.h"
#include "core/engine/engine_system.h"

namespace bm {

class Engine;
class GameObject;

class AudioSystem : public EngineSystem {
public:
    // The names are kept by the system for the whole run (each spelled once), so that
    // recording a play does not allocate.
    struct Played {
        std::string_view clip;
        std::string_view source;  // path of the source's object
        uint64_t frame;
        float volume;
        bool oneShot;
    };

    explicit AudioSystem(Engine& engine);

    AudioBackend& backend() { return *backend_; }
    // The app swaps in its device back end before the first scene loads.
    // The bus volumes set so far carry over to it.
    void setBackend(std::unique_ptr<AudioBackend> backend);

    AudioBackend::Voice play(const GameObject& source, std::shared_ptr<const AudioClip> clip, float volume,
                             float pitch, bool loop, bool oneShot, AudioBus bus = AudioBus::Effects);
    // The player's volume of a bus, 0..1 (clamped).
    void setBusVolume(AudioBus bus, float volume);
    float busVolume(AudioBus bus) const { return busVolumes_[busIndex(bus)]; }
    const std::vector<Played>& played() const { return played_; }
    // How many times a clip was played in this run.
    int playCount(const std::string& clip) const;

    void dump(nlohmann::json& root) const override;

private:
    std::string_view intern(std::string_view name);

    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Played> played_;
    std::set<std::string, std::less<>> names_;
    std::string pathScratch_;
    std::array<float, kAudioBusCount> busVolumes_{1.0f, 1.0f, 1.0f};
};

}  // namespace bm
