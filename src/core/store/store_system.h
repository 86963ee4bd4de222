#pragma once
// Makes the settings store reachable from behaviours and shows its contents in
// the headless dump under "store". The folder is --data-dir, or the user's
// data folder (see SettingsStore::defaultDirectory).
#include <filesystem>
#include <memory>

#include "core/engine/engine_system.h"
#include "core/store/settings_store.h"

namespace bm {

class Log;

class StoreSystem : public EngineSystem {
public:
    StoreSystem(const std::filesystem::path& directory, Log& log);

    SettingsStore& store() { return *store_; }
    int getInt(std::string_view key, int defaultValue) { return store_->getInt(key, defaultValue); }
    void setInt(std::string_view key, int value) { store_->setInt(key, value); }
    void deleteAll() { store_->deleteAll(); }

    // Logs what the store's writer thread met during the frame.
    void endFrame() override { store_->reportProblems(); }
    void dump(nlohmann::json& root) const override;

private:
    std::unique_ptr<SettingsStore> store_;
};

}  // namespace bm
