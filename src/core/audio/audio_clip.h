#pragma once
// A sound clip: mono float samples at 44100 Hz, each within -1..1, with the name it was
// loaded under. Clips are made once (synthesised or decoded) and then only read, so one clip
// can be shared by any number of voices.
#include <string>
#include <utility>
#include <vector>

namespace bm {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;  // frames per second of every clip

    AudioClip() = default;
    AudioClip(std::string name, std::vector<float> samples) : name_(std::move(name)), samples_(std::move(samples)) {}

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Seconds of sound at normal pitch.
    float length() const { return static_cast<float>(samples_.size()) / kSampleRate; }
    int frameCount() const { return static_cast<int>(samples_.size()); }
    const std::vector<float>& samples() const { return samples_; }

private:
    std::string name_;
    std::vector<float> samples_;
};

}  // namespace bm
