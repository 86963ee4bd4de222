/*
 * Shows, compares and then trims the entry once a frame, in that order.
 */
#include "world/keypad_entry.h"

#include "core/audio/audio_source.h"
#include "core/ui/text.h"

namespace bm {

void KeypadEntry::reflect(ClassBuilder<KeypadEntry>& c) {
    c.field("KeyPadText", &KeypadEntry::KeyPadText);
    c.field("KeyPadTextValue", &KeypadEntry::KeyPadTextValue);
    c.field("KeypadSuccessSound", &KeypadEntry::KeypadSuccessSound);
    c.operation("AddDigit", &KeypadEntry::AddDigit);
}

void KeypadEntry::update() {
    KeyPadText->text = KeyPadTextValue;
    // Without a lock both strings can be empty and equal, so the null test must come first.
    if (unlocked_ && KeyPadTextValue == code_) {
        *unlocked_ = true;
        KeypadSuccessSound->Play();
    }
    // With the code OMBRA, five wrong letters stay and the sixth empties the entry.
    if (KeyPadTextValue.size() > code_.size()) KeyPadTextValue.clear();
}

}  // namespace bm
