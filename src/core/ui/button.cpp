/*
 * Registers the button's content fields, signs it up with the UiSystem while enabled, and runs
 * clicks: bound operations first, then code listeners.
 */
#include "core/ui/button.h"

#include <exception>

#include "core/engine/engine.h"
#include "core/ui/ui_system.h"

namespace bm {

void Button::reflect(ClassBuilder<Button>& c) {
    c.field("interactable", &Button::interactable);
    c.field("disabledSprite", &Button::disabledSprite);
    c.field("onClick", &Button::onClick);
    c.field("shortcut", &Button::shortcut);
}

void Button::onEnable() {
    // Taken on every enable, not just the first, so it marks the latest appearance.
    shownAtFrame_ = engine().clock().frameCount();
    if (auto* ui = engine().system<UiSystem>()) ui->addShortcutButton(*this);
}

void Button::onDisable() {
    if (auto* ui = engine().system<UiSystem>()) ui->removeShortcutButton(*this);
}

bool Button::click() {
    if (!canBeClicked()) return false;
    const std::string caller = "Button on '" + gameObject().path() + "'";
    BoundOperation::callAll(engine(), onClick, caller);
    // Copied so that a listener may change the list while it runs; taken after the operations, so
    // listeners they add run in this click too.
    const auto listeners = clickListeners;
    for (const auto& listener : listeners) {
        try {
            listener();
        } catch (const std::exception& e) {
            engine().log().error(caller + ": click listener: " + e.what());
        } catch (...) {
            engine().log().error(caller + ": click listener: unknown exception");
        }
    }
    return true;
}

}  // namespace bm
