#pragma once
// Loads one sound clip content file (content/sounds/<name>.json; the clip is named after
// the file): either synthesiser parameters or {"wav": "file.wav"} naming a WAV file in the
// same folder. The format is described in docs/content-format.md, "Sound clips".
//
// Errors name the file, the clip and the field and are returned, not logged: whoever asked
// for the clip reports them, once. Bad content never throws.
#include <filesystem>

#include "core/audio/clip_result.h"

namespace bm {

ClipResult loadClipFile(const std::filesystem::path& path);

}  // namespace bm
