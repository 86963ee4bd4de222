/*
 * Binds the asset library to the clip loader through a lambda, since VideoClip::load takes the
 * library as an argument while the loader's signature has just a path and an error.
 */
#include "core/video/video_types.h"

#include "core/engine/engine.h"
#include "core/video/video_clip.h"
#include "core/video/video_player.h"

namespace bm {

void registerVideoTypes(Engine& engine) {
    AssetLibrary& assets = engine.assets();
    assets.registerKind<VideoClip>("video clip", "videos", {".json"},
                                   [&assets](const std::filesystem::path& path, std::string& error) {
                                       return VideoClip::load(path, assets, error);
                                   });
    engine.types().add<VideoPlayer>("VideoPlayer");
}

}  // namespace bm
