#pragma once
// Decodes a RIFF/WAVE file held in memory into a clip: PCM 8-bit (unsigned) and 16-bit,
// and 32-bit IEEE float, plain or "extensible" headers, any channel count (averaged down to
// mono), any sample rate (resampled to 44100 Hz by linear interpolation; authoring at
// 44100 Hz avoids that step). Unknown chunks are skipped. A file that is cut short, garbled
// or of an unsupported kind gives an error message; nothing is thrown.
#include <cstdint>
#include <span>
#include <string>

#include "core/audio/clip_result.h"

namespace bm {

ClipResult decodeWav(std::span<const std::uint8_t> bytes, std::string name = {});

}  // namespace bm
