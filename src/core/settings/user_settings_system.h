#pragma once
// The player's settings for this run (see UserSettings): read from the
// user's settings file when the engine is made, applied at once (the sound
// buses' volumes; the camera shake and the comfort flags are read where they
// are used; the front end reads full screen), and saved when they change.
//
// Saving: a change is written atomically (write, sync, rename) once the
// settings have rested for kSaveDelay seconds of the unscaled clock, so a
// slider dragged across its range costs one write, not one per frame; what is
// still unsaved at the end of the run is written then. A file that cannot be
// read gives one warning line and the defaults; it is replaced only once the
// player changes a setting. A save that fails is said once and retried with
// the next change; the settings still hold for this run.
#include <cstdint>
#include <filesystem>

#include "core/engine/engine_system.h"
#include "core/settings/user_settings.h"

namespace bm {

class Engine;

class UserSettingsSystem : public EngineSystem {
public:
    static constexpr double kSaveDelay = 0.5;  // unscaled seconds

    // `folder` holds settings.json; empty keeps the settings in memory only.
    UserSettingsSystem(Engine& engine, std::filesystem::path folder);
    ~UserSettingsSystem() override;

    const UserSettings& settings() const { return settings_; }
    // The file, or empty when the settings are kept in memory only.
    const std::filesystem::path& file() const { return file_; }
    // Bumped by every change, so a front end can tell when to look again.
    uint64_t version() const { return version_; }

    void setVolume(AudioBus bus, int percent);
    void setFullScreen(bool on);
    void setScreenShake(int percent);
    void setFlashes(bool on);
    // The share of each camera shake that is shown, 0..1.
    float shakeStrength() const { return static_cast<float>(settings_.screenShake) / UserSettings::kMaxPercent; }

    // Writes unsaved changes now; false (logged once) when the file could not be written.
    bool save();

    void endFrame() override;
    void dump(nlohmann::json& root) const override;

private:
    void load();
    void applyVolumes();
    void changed(const UserSettings& before);

    Engine& engine_;
    std::filesystem::path file_;
    UserSettings settings_;
    uint64_t version_ = 0;
    bool unsaved_ = false;
    bool saveFailed_ = false;
    double changedAt_ = 0.0;  // unscaled seconds
};

}  // namespace bm
