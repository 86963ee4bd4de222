#pragma once
// The options panel, reached from the main menu and the pause menu: the
// three volumes, full screen, screen shake and flashes on its first page, and
// the controls on the second, one row per action with its keyboard key and
// pad button; pressing either waits for the new key or button (see
// ControlBindings). Every change goes to the player's settings at once
// (UserSettingsSystem, ControlBindings), which apply and save it.
//
// The panel's widgets are scene data; this behaviour sits on the panel's root
// object and its operations are the widgets' bound operations. The sliders run
// from 0 to 100 (percent) and call the Set… operations with their value.
#include <cstdint>
#include <string>
#include <vector>

#include "core/audio/audio_source.h"
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"
#include "core/ui/slider.h"
#include "core/ui/text.h"

namespace bm {

class ControlBindings;
class UserSettingsSystem;

class OptionsMenu : public Behaviour {
public:
    static void reflect(ClassBuilder<OptionsMenu>& c);

    Ref<GameObject> optionsPage;
    Ref<GameObject> controlsPage;
    Ref<Slider> musicSlider;
    Ref<Slider> effectsSlider;
    Ref<Slider> voicesSlider;
    Ref<Slider> shakeSlider;
    Ref<Text> musicValue;  // "80 %"
    Ref<Text> effectsValue;
    Ref<Text> voicesValue;
    Ref<Text> shakeValue;
    Ref<Text> fullScreenValue;  // "On" / "Off"
    Ref<Text> flashesValue;
    // One label per action of the controls table, in its order: the keys and the pad buttons.
    std::vector<Ref<Text>> keyLabels;
    std::vector<Ref<Text>> padLabels;
    Ref<Text> controlsMessage;  // what the last rebinding did, or what to press
    Ref<AudioSource> clickSound;  // optional: played on toggles and page changes

    void Open();
    void Close();
    void ShowControls();
    void ShowOptions();
    void SetMusicVolume(float percent);
    void SetEffectsVolume(float percent);
    void SetVoicesVolume(float percent);
    void SetScreenShake(float percent);
    void ToggleFullScreen();
    void ToggleFlashes();
    void RebindKey(int action);
    void RebindPad(int action);
    void ResetControls();

    void update() override;
    void onDisable() override;

private:
    UserSettingsSystem& settings() const;
    ControlBindings& bindings() const;
    void click();
    void showSettings();
    void showControls();

    uint64_t shownBindings_ = UINT64_MAX;  // the bindings version the labels show
    bool shownCapturing_ = false;
};

}  // namespace bm
