/*
 * Joins the shared keypad logic to the letter door: the base keeps the address of the door's
 * static flag, so a match writes straight into the lock.
 */
#include "world/key_pad_script.h"

#include "core/audio/audio_source.h"
#include "world/password_door_script.h"

namespace bm {

void KeyPadScript::reflect(ClassBuilder<KeyPadScript>& c) {
    c.base<KeypadEntry>();
    c.field("KeypadSound", &KeyPadScript::KeypadSound);
}

KeyPadScript::KeyPadScript() : KeypadEntry(kCode, PasswordDoorScript::isPasswordDoorUnlocked) {}

void KeyPadScript::AddDigit(std::string digit) {
    KeypadEntry::AddDigit(std::move(digit));
    KeypadSound->Play();
}

}  // namespace bm
