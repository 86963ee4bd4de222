/*
 * Connects the panel's widgets to the settings and the control bindings, which hold the real
 * values; labels and sliders only mirror them. An operation writes to the owning system and then
 * redraws from it, so the page shows what the system holds. A capture can end outside these
 * operations, so update compares the bindings' version and capture state with those last drawn.
 * Closing, disabling or returning to the first page cancels a pending capture.
 */
#include "flow/options_menu.h"

#include <cmath>

#include "core/engine/engine.h"
#include "core/input/control_bindings.h"
#include "core/settings/user_settings_system.h"

namespace bm {

namespace {

// Rounds to the nearest whole percent, so 79.6 gives 80. NaN and infinity become 0, because lround
// has no defined result for them. The range is not limited here.
int percentOf(float value) { return std::isfinite(value) ? static_cast<int>(std::lround(value)) : 0; }

void show(const Ref<Text>& label, const std::string& text) {
    // An unset label is skipped, and equal text is not written again.
    if (Text* t = label.get(); t && t->text != text) t->text = text;
}

void showPercent(const Ref<Slider>& slider, const Ref<Text>& label, int percent) {
    // Set without notifying: a slider's change calls a Set operation, which redraws through here
    // and would otherwise call itself again.
    if (Slider* s = slider.get()) s->setValueWithoutNotify(static_cast<float>(percent));
    show(label, std::to_string(percent) + " %");
}

const char* onOff(bool on) { return on ? "On" : "Off"; }

}  // namespace

void OptionsMenu::reflect(ClassBuilder<OptionsMenu>& c) {
    c.field("optionsPage", &OptionsMenu::optionsPage);
    c.field("controlsPage", &OptionsMenu::controlsPage);
    c.field("musicSlider", &OptionsMenu::musicSlider);
    c.field("effectsSlider", &OptionsMenu::effectsSlider);
    c.field("voicesSlider", &OptionsMenu::voicesSlider);
    c.field("shakeSlider", &OptionsMenu::shakeSlider);
    c.field("musicValue", &OptionsMenu::musicValue);
    c.field("effectsValue", &OptionsMenu::effectsValue);
    c.field("voicesValue", &OptionsMenu::voicesValue);
    c.field("shakeValue", &OptionsMenu::shakeValue);
    c.field("fullScreenValue", &OptionsMenu::fullScreenValue);
    c.field("flashesValue", &OptionsMenu::flashesValue);
    c.field("keyLabels", &OptionsMenu::keyLabels);
    c.field("padLabels", &OptionsMenu::padLabels);
    c.field("controlsMessage", &OptionsMenu::controlsMessage);
    c.field("clickSound", &OptionsMenu::clickSound);
    c.operation("Open", &OptionsMenu::Open);
    c.operation("Close", &OptionsMenu::Close);
    c.operation("ShowControls", &OptionsMenu::ShowControls);
    c.operation("ShowOptions", &OptionsMenu::ShowOptions);
    c.operation("SetMusicVolume", &OptionsMenu::SetMusicVolume);
    c.operation("SetEffectsVolume", &OptionsMenu::SetEffectsVolume);
    c.operation("SetVoicesVolume", &OptionsMenu::SetVoicesVolume);
    c.operation("SetScreenShake", &OptionsMenu::SetScreenShake);
    c.operation("ToggleFullScreen", &OptionsMenu::ToggleFullScreen);
    c.operation("ToggleFlashes", &OptionsMenu::ToggleFlashes);
    c.operation("RebindKey", &OptionsMenu::RebindKey);
    c.operation("RebindPad", &OptionsMenu::RebindPad);
    c.operation("ResetControls", &OptionsMenu::ResetControls);
}

UserSettingsSystem& OptionsMenu::settings() const { return *engine().system<UserSettingsSystem>(); }

ControlBindings& OptionsMenu::bindings() const { return *engine().system<ControlBindings>(); }

void OptionsMenu::click() {
    // A one-shot, so the panel switching itself off does not cut the click short.
    if (AudioSource* s = clickSound.get()) s->PlayOneShot(s->clip);
}

// Lands on the first page even if the panel was closed on the controls page. ShowOptions makes no
// click, so opening is silent.
void OptionsMenu::Open() {
    gameObject().setActive(true);
    ShowOptions();
}

void OptionsMenu::Close() {
    bindings().cancelCapture();
    settings().save();
    click();
    gameObject().setActive(false);
}

void OptionsMenu::ShowControls() {
    if (GameObject* o = optionsPage.get()) o->setActive(false);
    if (GameObject* o = controlsPage.get()) o->setActive(true);
    shownBindings_ = UINT64_MAX;
    showControls();
    click();
}

void OptionsMenu::ShowOptions() {
    // A capture must not outlive its page, or the next key pressed on the options page could be
    // taken as a binding.
    bindings().cancelCapture();
    if (GameObject* o = controlsPage.get()) o->setActive(false);
    if (GameObject* o = optionsPage.get()) o->setActive(true);
    showSettings();
}

// Redraws the whole page from the stored settings instead of the one changed value, so each Set
// and Toggle operation can end with the same call.
void OptionsMenu::showSettings() {
    const UserSettings& s = settings().settings();
    showPercent(musicSlider, musicValue, s.musicVolume);
    showPercent(effectsSlider, effectsValue, s.effectsVolume);
    showPercent(voicesSlider, voicesValue, s.voicesVolume);
    showPercent(shakeSlider, shakeValue, s.screenShake);
    show(fullScreenValue, onOff(s.fullScreen));
    show(flashesValue, onOff(s.flashes));
}

void OptionsMenu::SetMusicVolume(float percent) {
    // The slider's float is rounded before it is stored: 33.4 is handed over as 33, and the redraw
    // then reads the stored value back.
    settings().setVolume(AudioBus::Music, percentOf(percent));
    showSettings();
}

void OptionsMenu::SetEffectsVolume(float percent) {
    settings().setVolume(AudioBus::Effects, percentOf(percent));
    showSettings();
}

void OptionsMenu::SetVoicesVolume(float percent) {
    settings().setVolume(AudioBus::Voices, percentOf(percent));
    showSettings();
}

void OptionsMenu::SetScreenShake(float percent) {
    settings().setScreenShake(percentOf(percent));
    showSettings();
}

void OptionsMenu::ToggleFullScreen() {
    // The new state is the opposite of the stored flag, not of the label's text.
    settings().setFullScreen(!settings().settings().fullScreen);
    showSettings();
    click();
}

void OptionsMenu::ToggleFlashes() {
    settings().setFlashes(!settings().settings().flashes);
    showSettings();
    click();
}

void OptionsMenu::RebindKey(int action) {
    // A negative index would turn into a huge size_t in the cast below.
    if (action < 0) return;
    bindings().beginCapture(static_cast<size_t>(action), ControlBindings::Device::Keyboard);
    // Redrawn at once, so the row can show its waiting mark without a pass through update.
    showControls();
}

void OptionsMenu::RebindPad(int action) {
    if (action < 0) return;
    bindings().beginCapture(static_cast<size_t>(action), ControlBindings::Device::Pad);
    showControls();
}

void OptionsMenu::ResetControls() {
    bindings().resetDefaults();
    showControls();
    click();
}

// Walks the actions and, for each, the keyboard and then the pad, writing one label per pair. It
// ends by recording the version and capture state it drew, which update relies on.
void OptionsMenu::showControls() {
    const ControlBindings& b = bindings();
    const auto& capture = b.capture();
    // The pad column names the buttons as the pad plugged in prints them.
    const auto& pads = engine().input().devices().pads();
    // The first pad in the list sets the style for the whole column; with none plugged in, Xbox
    // names are used.
    const PadStyle style = pads.empty() ? PadStyle::Xbox : pads.front().style;
    for (size_t i = 0; i < ControlBindings::actions().size(); ++i) {
        for (auto device : {ControlBindings::Device::Keyboard, ControlBindings::Device::Pad}) {
            const auto& labels = device == ControlBindings::Device::Keyboard ? keyLabels : padLabels;
            // A label list shorter than the action table leaves the remaining actions undrawn on
            // that device only.
            if (i >= labels.size()) continue;
            // Action and device must both match, so rebinding a key leaves the pad label of the
            // same row alone.
            if (capture && capture->action == i && capture->device == device) {
                show(labels[i], "...");
                continue;
            }
            std::string text;
            // Several bindings are joined with commas, so labels A and D read "A, D"; an action
            // with none shows "-".
            for (const auto& name : b.bound(i, device))
                text += (text.empty() ? "" : ", ") + ControlBindings::label(device, name, style);
            show(labels[i], text.empty() ? "-" : text);
        }
    }
    show(controlsMessage, b.message());
    // Without these two records, update would see a difference and redraw on every frame.
    shownBindings_ = b.version();
    shownCapturing_ = capture.has_value();
}

void OptionsMenu::update() {
    const ControlBindings& b = bindings();
    // Nothing is compared while the page is hidden; ShowControls redraws it in full when it comes
    // back.
    if (!controlsPage || !controlsPage->activeInHierarchy()) return;
    // A click anywhere leaves a capture as it was; the click itself then does what it does.
    if (b.capture() && engine().input().pointerButtonDown(0)) bindings().cancelCapture();
    // Since b is a reference, this reads the state after the cancel above, and the waiting mark
    // can go in the same frame.
    if (b.version() != shownBindings_ || b.capture().has_value() != shownCapturing_) showControls();
}

void OptionsMenu::onDisable() {
    // Covers the panel being switched off by something other than Close. The lookup is tested
    // here, unlike in bindings(), so disabling also works when the system is absent.
    if (auto* b = engine().system<ControlBindings>()) b->cancelCapture();
}

}  // namespace bm
