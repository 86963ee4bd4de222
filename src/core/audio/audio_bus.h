#pragma once
// The three groups of sound the player sets a volume for. Every voice plays
// on one bus; a bus's volume multiplies the volume of each of its voices.
// Content names them "effects" (the default), "music" and "voices" (spoken
// dialogue lines).
#include <array>

#include "core/data/field_codec.h"

namespace bm {

enum class AudioBus { Effects, Music, Voices };

inline constexpr int kAudioBusCount = 3;

inline constexpr int busIndex(AudioBus bus) { return static_cast<int>(bus); }

template <>
struct EnumNames<AudioBus> {
    static constexpr const char* kType = "audio bus";
    static constexpr std::array<std::pair<AudioBus, const char*>, kAudioBusCount> kNames{{
        {AudioBus::Effects, "effects"},
        {AudioBus::Music, "music"},
        {AudioBus::Voices, "voices"},
    }};
};

}  // namespace bm
