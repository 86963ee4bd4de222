/*
 * Indexes content files by kind and name, and loads each asset on its first request. setRoot()
 * rebuilds the file index of the kinds known so far; getRaw() answers from the cache first, then
 * through the index and the kind's loader.
 */
#include "core/data/asset_library.h"

#include <algorithm>

#include "core/log/log.h"

namespace bm {

void AssetLibrary::setRoot(const std::filesystem::path& contentRoot) {
    root_ = contentRoot;
    // Only the file index is rebuilt; assets already cached keep being served.
    for (auto& [type, k] : kinds_) indexKind(k);
}

void AssetLibrary::indexKind(Kind& k) {
    k.files.clear();
    std::error_code ec;
    std::filesystem::path dir = root_ / k.folder;
    if (!std::filesystem::is_directory(dir, ec)) return;
    // Sub-folders are allowed for tidiness; names stay unique across them.
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string ext = it->path().extension().string();
        // The extension is compared exactly, with its leading dot and in the same case.
        if (std::find(k.extensions.begin(), k.extensions.end(), ext) == k.extensions.end()) continue;
        std::string name = it->path().stem().string();
        auto [slot, inserted] = k.files.emplace(name, it->path());
        if (!inserted)
            log_.warning("two " + k.name + " files are named '" + name + "': " + slot->second.string() +
                         " is used, " + it->path().string() + " is ignored");
    }
}

std::shared_ptr<const void> AssetLibrary::getRaw(std::type_index type, const std::string& name, std::string& error) {
    auto kit = kinds_.find(type);
    if (kit == kinds_.end()) {
        error = "no asset kind for '" + name + "'";
        return nullptr;
    }
    Kind& k = kit->second;
    // Looking here first lets assets from add() be found without a file, and win over a file of
    // the same name.
    if (auto c = k.cache.find(name); c != k.cache.end()) return c->second;
    auto f = k.files.find(name);
    // A kind created only by add() has no loader.
    if (f == k.files.end() || !k.load) {
        error = "unknown " + k.name + " '" + name + "'";
        return nullptr;
    }
    auto asset = k.load(f->second, error);
    // Failures are not cached, so the next request tries the file again.
    if (asset) k.cache.emplace(name, asset);
    return asset;
}

}  // namespace bm
