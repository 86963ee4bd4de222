#include "core/audio/synth_params.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

namespace bm {

namespace {

constexpr std::array<std::pair<std::string_view, Waveform>, 5> kWaveformNames = {{
    {"sine", Waveform::Sine},
    {"square", Waveform::Square},
    {"triangle", Waveform::Triangle},
    {"saw", Waveform::Saw},
    {"noise", Waveform::Noise},
}};

// Above half the sample rate a tone folds back into noise; stop there.
constexpr float kMaxFrequency = AudioClip::kSampleRate / 2.0f;

float finiteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

float clampFinite(float value, float low, float high, float fallback) {
    return std::clamp(finiteOr(value, fallback), low, high);
}

// The synthesiser after its inputs have been made safe.
struct Voice {
    Waveform waveform;
    float slide;
    bool sweep;  // slide linearly to endFrequency instead of by `slide`
    float endFrequency;
    float attack, decay, sustain, release;
    float volume, dutyCycle, vibratoDepth, vibratoRate;
};

// Level 0..1 at `t` seconds into a note of `length` seconds.
float envelope(const Voice& v, float t, float length) {
    float level;
    if (t < v.attack)
        level = t / v.attack;
    else if (t < v.attack + v.decay)
        level = 1.0f - (1.0f - v.sustain) * (t - v.attack) / v.decay;
    else
        level = v.sustain;
    if (v.release > 0.0f) level *= std::clamp((length - t) / v.release, 0.0f, 1.0f);
    return level;
}

// Renders one note into `out` (already sized), continuing nothing from earlier notes: each
// note starts its oscillator at phase 0 so that every note sounds the same.
void renderNote(const Voice& v, float frequency, std::mt19937& noise, float* out, int frames) {
    if (frequency <= 0.0f || frames <= 0) return;
    const float length = static_cast<float>(frames) / AudioClip::kSampleRate;
    double phase = 0.0;
    float held = 0.0f;
    bool heldSet = false;
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / AudioClip::kSampleRate;
        float f = v.sweep ? frequency + (v.endFrequency - frequency) * (t / length) : frequency + v.slide * t;
        if (v.vibratoDepth > 0.0f && v.vibratoRate > 0.0f)
            f *= std::exp2(v.vibratoDepth / 12.0f * std::sin(2.0f * std::numbers::pi_v<float> * v.vibratoRate * t));
        f = std::clamp(f, 0.0f, kMaxFrequency);

        float wave = 0.0f;
        const float p = static_cast<float>(phase);
        switch (v.waveform) {
            case Waveform::Sine:
                wave = std::sin(2.0f * std::numbers::pi_v<float> * p);
                break;
            case Waveform::Square:
                wave = p < v.dutyCycle ? 1.0f : -1.0f;
                break;
            case Waveform::Triangle:
                wave = 1.0f - 4.0f * std::fabs(p - 0.5f);
                break;
            case Waveform::Saw:
                wave = 2.0f * p - 1.0f;
                break;
            case Waveform::Noise:
                if (!heldSet) {
                    // 24 random bits to -1..1 by hand: the standard distributions differ
                    // between library versions and the clip must not.
                    held = static_cast<float>(noise() >> 8) / 8388608.0f - 1.0f;
                    heldSet = true;
                }
                wave = held;
                break;
        }
        out[i] = v.volume * envelope(v, t, length) * wave;

        phase += f / AudioClip::kSampleRate;
        if (phase >= 1.0) {
            phase -= std::floor(phase);
            heldSet = false;
        }
    }
}

}  // namespace

std::optional<Waveform> waveformFromName(std::string_view name) {
    for (const auto& [text, waveform] : kWaveformNames)
        if (text == name) return waveform;
    return std::nullopt;
}

std::string_view waveformName(Waveform waveform) {
    for (const auto& [text, w] : kWaveformNames)
        if (w == waveform) return text;
    return "square";
}

namespace {

std::vector<SynthNote> notesOf(const SynthParams& params) {
    std::vector<SynthNote> notes = params.notes;
    if (notes.empty()) notes.push_back({params.frequency, params.duration});
    return notes;
}

// The first sample of each note and, last, the clip's length in samples. Boundaries are
// rounded from the running total so that long note lists do not drift from their tempo.
std::vector<int> noteBoundaries(const std::vector<SynthNote>& notes) {
    std::vector<int> boundaries{0};
    double total = 0.0;
    for (const SynthNote& note : notes) {
        total += clampFinite(note.duration, 0.0f, SynthParams::kMaxLength, 0.0f);
        total = std::min<double>(total, SynthParams::kMaxLength);
        boundaries.push_back(static_cast<int>(std::lround(total * AudioClip::kSampleRate)));
    }
    return boundaries;
}

std::vector<float> synthesizeSamples(const SynthParams& params) {
    Voice v{};
    v.waveform = params.waveform;
    v.slide = clampFinite(params.slide, -1.0e6f, 1.0e6f, 0.0f);
    v.sweep = params.endFrequency.has_value() && params.notes.empty();
    v.endFrequency = clampFinite(params.endFrequency.value_or(0.0f), 0.0f, kMaxFrequency, 0.0f);
    v.attack = clampFinite(params.attack, 0.0f, SynthParams::kMaxLength, 0.0f);
    v.decay = clampFinite(params.decay, 0.0f, SynthParams::kMaxLength, 0.0f);
    v.sustain = clampFinite(params.sustain, 0.0f, 1.0f, 1.0f);
    v.release = clampFinite(params.release, 0.0f, SynthParams::kMaxLength, 0.0f);
    v.volume = clampFinite(params.volume, 0.0f, 1.0f, 0.0f);
    v.dutyCycle = clampFinite(params.dutyCycle, 0.01f, 0.99f, 0.5f);
    v.vibratoDepth = clampFinite(params.vibratoDepth, 0.0f, 48.0f, 0.0f);
    v.vibratoRate = clampFinite(params.vibratoRate, 0.0f, 1000.0f, 0.0f);

    const std::vector<SynthNote> notes = notesOf(params);
    const std::vector<int> boundaries = noteBoundaries(notes);

    std::vector<float> samples(static_cast<size_t>(boundaries.back()), 0.0f);
    std::mt19937 noise(params.seed);
    for (size_t n = 0; n < notes.size(); ++n) {
        float frequency = clampFinite(notes[n].frequency, 0.0f, kMaxFrequency, 0.0f);
        renderNote(v, frequency, noise, samples.data() + boundaries[n], boundaries[n + 1] - boundaries[n]);
    }
    return samples;
}

}  // namespace

AudioClip synthesize(const SynthParams& params, std::string name) {
    return AudioClip(std::move(name), synthesizeSamples(params));
}

AudioClip synthesizeLater(const SynthParams& params, std::string name) {
    const int frames = noteBoundaries(notesOf(params)).back();
    return AudioClip(std::move(name), frames, [params] { return synthesizeSamples(params); });
}


}  // namespace bm
