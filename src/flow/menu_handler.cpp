/*
 * Hands both button presses straight to engine services, reading whichScene at the moment of the
 * press and leaving any open loading screen out of it.
 */
#include "flow/menu_handler.h"

#include "core/engine/engine.h"
#include "core/platform/application_control.h"

namespace bm {

void MenuHandler::reflect(ClassBuilder<MenuHandler>& c) {
    c.field("whichScene", &MenuHandler::whichScene);
    c.operation("QuitGame", &MenuHandler::QuitGame);
    c.operation("LoadScene", &MenuHandler::LoadScene);
}

void MenuHandler::QuitGame() { engine().system<ApplicationControl>()->quit(); }

void MenuHandler::LoadScene() { engine().scenes().loadScene(whichScene); }

}  // namespace bm
