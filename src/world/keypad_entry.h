#pragma once
// What the two code locks' keypads share: the entry typed so far, shown in
// `KeyPadText` every frame and compared whole with the lock's code. A match
// opens the lock (its door's static flag) and restarts `KeypadSuccessSound`
// from its beginning, every frame while it matches. An entry longer than the
// code is thrown away whole after being shown for one frame: there is no
// sliding window and no delete key.
//
// KeyPadScript (the letter door) and KeyPadScript2 (the piano) give the code
// and the flag.
#include <string>

#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class AudioSource;
class Text;

class KeypadEntry : public Behaviour {
public:
    static void reflect(ClassBuilder<KeypadEntry>& c);

    Ref<Text> KeyPadText;
    std::string KeyPadTextValue;
    Ref<AudioSource> KeypadSuccessSound;

    // Bound to the keypad's buttons, each passing its own character.
    virtual void AddDigit(std::string digit) { KeyPadTextValue += digit; }

    void update() override;

    // On its own (no code) it only shows the entry.
    KeypadEntry() = default;

protected:
    KeypadEntry(const char* code, bool& unlocked) : code_(code), unlocked_(&unlocked) {}

private:
    std::string code_;
    bool* unlocked_ = nullptr;
};

}  // namespace bm
