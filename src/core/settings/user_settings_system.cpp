/*
 * Holds the settings in use, loads them at construction and writes them back after changes. Each
 * setter takes a copy, edits settings_ and hands the copy to changed, which marks a real
 * difference as unsaved and notes the time. endFrame saves once the delay has passed since the
 * last change, and the destructor writes what is still waiting.
 */
#include "core/settings/user_settings_system.h"

#include <algorithm>

#include "core/audio/audio_system.h"
#include "core/data/read_text_file.h"
#include "core/data/write_file_atomically.h"
#include "core/engine/engine.h"

namespace bm {

UserSettingsSystem::UserSettingsSystem(Engine& engine, std::filesystem::path folder) : engine_(engine) {
    // Without a folder file_ stays empty; load and save then do nothing and the settings last only
    // for this run.
    if (!folder.empty()) file_ = folder / UserSettings::kFileName;
    load();
    // Has to follow load, so that the audio system gets the volumes read from the file.
    applyVolumes();
}

UserSettingsSystem::~UserSettingsSystem() {
    if (unsaved_) save();
}

void UserSettingsSystem::load() {
    std::error_code ec;
    if (file_.empty() || !std::filesystem::exists(file_, ec)) return;
    std::string text, error;
    std::optional<UserSettings> read;
    // A failed read and a failed parse both leave read empty and their reason in error, so one
    // warning below serves for both.
    if (readTextFile(file_, text, error)) read = UserSettings::parse(text, file_.string(), error);
    if (!read) {
        engine_.log().warning(error + "; using the default settings");
        return;
    }
    settings_ = *read;
}

void UserSettingsSystem::applyVolumes() {
    AudioSystem* audio = engine_.system<AudioSystem>();
    if (!audio) return;
    // The cast comes before the division: 80 gives 0.8, where whole numbers would give 0.
    for (AudioBus bus : {AudioBus::Effects, AudioBus::Music, AudioBus::Voices})
        audio->setBusVolume(bus, static_cast<float>(settings_.volume(bus)) / UserSettings::kMaxPercent);
}

void UserSettingsSystem::changed(const UserSettings& before) {
    // Compares after clamping, so asking for 150 when the value is already 100 counts as no
    // change.
    if (settings_ == before) return;
    ++version_;
    unsaved_ = true;
    // Each change restarts the wait, so a run of quick changes ends in a single write.
    changedAt_ = engine_.clock().unscaledTime();
}

void UserSettingsSystem::setVolume(AudioBus bus, int percent) {
    const UserSettings before = settings_;
    settings_.setVolume(bus, percent);
    applyVolumes();
    changed(before);
}

void UserSettingsSystem::setFullScreen(bool on) {
    const UserSettings before = settings_;
    settings_.fullScreen = on;
    changed(before);
}

void UserSettingsSystem::setScreenShake(int percent) {
    const UserSettings before = settings_;
    settings_.screenShake = std::clamp(percent, 0, UserSettings::kMaxPercent);
    changed(before);
}

void UserSettingsSystem::setFlashes(bool on) {
    const UserSettings before = settings_;
    settings_.flashes = on;
    changed(before);
}

bool UserSettingsSystem::save() {
    if (!unsaved_ || file_.empty()) {
        unsaved_ = false;
        return true;
    }
    std::string error;
    if (!writeFileAtomically(file_, settings_.toText(), error)) {
        // Warns only for the first of several failures in a row; a successful save arms the
        // warning again.
        if (!saveFailed_) engine_.log().warning(error);
        saveFailed_ = true;
        // Tried again with the next change, not every frame.
        unsaved_ = false;
        return false;
    }
    saveFailed_ = false;
    unsaved_ = false;
    return true;
}

void UserSettingsSystem::endFrame() {
    if (unsaved_ && engine_.clock().unscaledTime() - changedAt_ >= kSaveDelay) save();
}

void UserSettingsSystem::dump(nlohmann::json& root) const {
    // Goes through toText, so the dump has the same keys and values as the saved file.
    root["userSettings"] = nlohmann::json::parse(settings_.toText());
}

}  // namespace bm
