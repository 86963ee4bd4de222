#pragma once
// A sound clip: mono float samples at 44100 Hz, each within -1..1, with the name it was
// loaded under. Clips are made once (synthesised or decoded) and then only read, so one clip
// can be shared by any number of voices.
//
// A synthesised clip knows its length at once but makes its samples only when they are
// first asked for (a sound device's mixer asks when it is told to play the clip): a headless
// run, which plays to no device, never pays for them.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace bm {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;  // frames per second of every clip

    using Make = std::function<std::vector<float>()>;

    AudioClip() = default;
    AudioClip(std::string name, std::vector<float> samples)
        : name_(std::move(name)), frames_(static_cast<int>(samples.size())), samples_(std::move(samples)) {}
    // Samples made by `make` on first use (once, on whichever thread asks first); `make` must
    // return `frameCount` samples.
    AudioClip(std::string name, int frameCount, Make make)
        : name_(std::move(name)), frames_(frameCount), later_(std::make_shared<Later>()) {
        later_->make = std::move(make);
    }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Seconds of sound at normal pitch.
    float length() const { return static_cast<float>(frames_) / kSampleRate; }
    int frameCount() const { return frames_; }
    const std::vector<float>& samples() const {
        if (!later_) return samples_;
        std::call_once(later_->once, [this] {
            later_->samples = later_->make();
            later_->done = true;
        });
        return later_->samples;
    }
    // True once the samples exist (always for a decoded clip).
    bool made() const { return !later_ || later_->done; }

private:
    struct Later {
        std::once_flag once;
        Make make;
        std::vector<float> samples;
        std::atomic<bool> done{false};
    };

    std::string name_;
    int frames_ = 0;
    std::vector<float> samples_;
    // Shared by copies, so a copy never makes the samples a second time.
    std::shared_ptr<Later> later_;
};

}  // namespace bm
