#pragma once
// The pause panel of a level. Switching it on (the player's Escape, or a
// pause button) shows the pointer, plays `openSound` and stops time; every
// way out sets the time scale back to 1. Its four operations are the panel's
// buttons.
#include <memory>

#include "core/audio/audio_clip.h"
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"

namespace bm {

class PauseMenu : public Behaviour {
public:
    static void reflect(ClassBuilder<PauseMenu>& c);

    // Played on the game manager's shared source on opening and on resuming.
    std::shared_ptr<const AudioClip> openSound;

    void onEnable() override;

    void Unpause();
    void Quit();
    void RestartLevel();
    void MainMenu();

private:
    void playOpenSound();
    void setTimeScale(float scale);
};

}  // namespace bm
