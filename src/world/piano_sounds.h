#pragma once
// The piano's seven keys: each operation plays its note's source from the
// beginning. The key buttons also append their letter through
// KeyPadScript2::AddDigit, which is what opens the piano lock.
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class AudioSource;

class PianoSounds : public Behaviour {
public:
    static void reflect(ClassBuilder<PianoSounds>& c);

    Ref<AudioSource> C, D, E, F, G, A, B;

    void playC();
    void playD();
    void playE();
    void playF();
    void playG();
    void playA();
    void playB();
};

}  // namespace bm
