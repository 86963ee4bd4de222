#pragma once
// The outcome of making a clip from outside data: the clip, or a message saying what was
// wrong. Bad content is reported, never thrown.
#include <optional>
#include <string>
#include <utility>

#include "core/audio/audio_clip.h"

namespace bm {

struct ClipResult {
    std::optional<AudioClip> clip;
    std::string error;  // empty when `clip` is set

    static ClipResult success(AudioClip clip) { return {std::move(clip), {}}; }
    static ClipResult failure(std::string error) { return {std::nullopt, std::move(error)}; }
    bool ok() const { return clip.has_value(); }
};

}  // namespace bm
