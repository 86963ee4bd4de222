/*
 * Connects sound to the engine: it adds the audio system, has the asset store load .json clips
 * through loadClipFile, and registers the component type by name.
 */
#include "core/audio/audio_types.h"

#include "core/audio/audio_source.h"
#include "core/audio/audio_system.h"
#include "core/audio/load_clip_file.h"
#include "core/engine/engine.h"

namespace bm {

void registerAudioTypes(Engine& engine) {
    engine.addSystem(std::make_unique<AudioSystem>(engine));
    engine.assets().registerKind<AudioClip>(
        "sound clip", "sounds", {".json"},
        [](const std::filesystem::path& path, std::string& error) -> std::shared_ptr<const AudioClip> {
            ClipResult r = loadClipFile(path);
            if (!r.ok()) {
                error = r.error;
                return nullptr;
            }
            // The ok() test above guarantees that `clip` is set, so it can be moved from.
            return std::make_shared<const AudioClip>(std::move(*r.clip));
        });
    engine.types().add<AudioSource>("AudioSource");
}

}  // namespace bm
