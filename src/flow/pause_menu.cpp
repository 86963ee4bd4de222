/*
 * Ties the paused state to the panel's activation: enabling it stops the clock, and each button
 * operation starts it again. The time scale belongs to the engine's clock, so hiding the panel by
 * other means would leave the game stopped.
 */
#include "flow/pause_menu.h"

#include "core/engine/engine.h"
#include "core/platform/application_control.h"
#include "state/game_manager.h"

namespace bm {

void PauseMenu::reflect(ClassBuilder<PauseMenu>& c) {
    c.field("openSound", &PauseMenu::openSound);
    c.operation("Unpause", &PauseMenu::Unpause);
    c.operation("Quit", &PauseMenu::Quit);
    c.operation("RestartLevel", &PauseMenu::RestartLevel);
    c.operation("MainMenu", &PauseMenu::MainMenu);
}

// Needs a live game manager, whose audio source is not on this panel, so Unpause can play the
// sound after switching the panel off.
void PauseMenu::playOpenSound() { GameManager::Instance(engine())->audioSource->PlayOneShot(openSound); }

void PauseMenu::setTimeScale(float scale) { engine().clock().setTimeScale(scale); }

void PauseMenu::onEnable() {
    engine().system<ApplicationControl>()->setPointerVisible(true);
    playOpenSound();
    setTimeScale(0.0f);
}

void PauseMenu::Unpause() {
    engine().system<ApplicationControl>()->setPointerVisible(false);
    gameObject().setActive(false);
    playOpenSound();
    setTimeScale(1.0f);
}

void PauseMenu::Quit() {
    setTimeScale(1.0f);
    engine().system<ApplicationControl>()->quit();
}

void PauseMenu::RestartLevel() {
    setTimeScale(1.0f);
    // Restarting is a plain load of the active scene by its own name.
    engine().scenes().loadScene(engine().scenes().activeSceneName());
}

void PauseMenu::MainMenu() {
    setTimeScale(1.0f);
    engine().scenes().loadScene("LevelSelect");
}

}  // namespace bm
