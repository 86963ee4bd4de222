#pragma once
// The letter keypad of the password door: its code is kCode, and every key
// clicks `KeypadSound`. A match opens PasswordDoorScript's lock.
#include "core/data/type_registry.h"
#include "world/keypad_entry.h"

namespace bm {

class KeyPadScript : public KeypadEntry {
public:
    static void reflect(ClassBuilder<KeyPadScript>& c);

    static constexpr const char* kCode = "OMBRA";

    KeyPadScript();

    Ref<AudioSource> KeypadSound;

    void AddDigit(std::string digit) override;
};

}  // namespace bm
