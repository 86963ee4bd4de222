/*
 * Builds the settings store, in the default folder when given none, and dumps its entries.
 */
#include "core/store/store_system.h"

namespace bm {

StoreSystem::StoreSystem(const std::filesystem::path& directory, Log& log)
    : store_(std::make_unique<SettingsStore>(directory.empty() ? SettingsStore::defaultDirectory() : directory,
                                             log)) {}

void StoreSystem::dump(nlohmann::json& root) const {
    // An explicit object, so an empty store dumps as {} and not null.
    auto entries = nlohmann::json::object();
    for (auto& [key, value] : store_->entries()) entries[key] = value;
    root["store"] = entries;
}

}  // namespace bm
