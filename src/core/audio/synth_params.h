#pragma once
// Parameters of a synthesised clip and the synthesiser itself: one oscillator (sine,
// square, triangle, saw or pitched noise) through an attack/decay/sustain/release envelope,
// with an optional pitch slide and vibrato. That covers the game's short effects (jump, land,
// step, coin, hurt, punch); a list of notes played one after another with the same voice
// covers simple music and ambience loops.
//
// Every default below is a usable sound (a short square blip), and synthesize() accepts any
// values: out-of-range ones are clamped, so code can never make it crash or clip.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/audio/audio_clip.h"

namespace bm {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

struct SynthNote {
    float frequency = 0.0f;  // Hz; 0 is a rest (silence for the duration)
    float duration = 0.0f;   // s
};

struct SynthParams {
    static constexpr float kMaxLength = 120.0f;  // s; longer clips are cut there

    Waveform waveform = Waveform::Square;
    float frequency = 440.0f;  // Hz at the start of the sound (single-tone clips)
    // Pitch change while a note sounds, in Hz per second (negative falls). Ignored when
    // `endFrequency` is set.
    float slide = 0.0f;
    // Hz reached at the end of a single-tone clip, sliding linearly from `frequency`.
    std::optional<float> endFrequency;
    float duration = 0.2f;  // s, the whole single-tone clip, release included

    float attack = 0.005f;  // s from silence to full level
    float decay = 0.05f;    // s from full level down to `sustain`
    float sustain = 0.6f;   // level held after the decay, 0..1
    float release = 0.05f;  // s of fade to silence at the end of each note

    float volume = 0.5f;        // peak amplitude, 0..1
    float dutyCycle = 0.5f;     // fraction of a square period spent high, 0.01..0.99
    float vibratoDepth = 0.0f;  // semitones of pitch swing either way
    float vibratoRate = 0.0f;   // Hz of the swing

    // Noise is random values held for one period of `frequency`: a low frequency gives a
    // rumble, 10000 Hz and above a hiss. The seed makes it the same on every run.
    std::uint32_t seed = 1;

    // When not empty, these notes play one after another, each with the envelope, slide and
    // vibrato above; `frequency`, `endFrequency` and `duration` are then unused.
    std::vector<SynthNote> notes;
};

AudioClip synthesize(const SynthParams& params, std::string name = {});
// The same clip, with its samples made on first use (see AudioClip).
AudioClip synthesizeLater(const SynthParams& params, std::string name = {});

// Content names: "sine", "square", "triangle", "saw", "noise".
std::optional<Waveform> waveformFromName(std::string_view name);
std::string_view waveformName(Waveform waveform);

}  // namespace bm
