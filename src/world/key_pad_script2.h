#pragma once
// The piano's keypad: the piano keys append their note letters (through
// AddDigit, next to PianoSounds' note), silently; a match with kCode opens
// PasswordDoorScript2's lock.
#include "core/data/type_registry.h"
#include "world/keypad_entry.h"

namespace bm {

class KeyPadScript2 : public KeypadEntry {
public:
    static void reflect(ClassBuilder<KeyPadScript2>& c) { c.base<KeypadEntry>(); }

    static constexpr const char* kCode = "CAGBACGB";

    KeyPadScript2();
};

}  // namespace bm
