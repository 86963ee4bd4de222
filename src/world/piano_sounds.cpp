/*
 * Offers each note as a parameterless operation, so a key can be bound to its sound without
 * passing a value; the sources must be set before their keys are used.
 */
#include "world/piano_sounds.h"

#include "core/audio/audio_source.h"

namespace bm {

void PianoSounds::reflect(ClassBuilder<PianoSounds>& c) {
    c.field("C", &PianoSounds::C);
    c.field("D", &PianoSounds::D);
    c.field("E", &PianoSounds::E);
    c.field("F", &PianoSounds::F);
    c.field("G", &PianoSounds::G);
    c.field("A", &PianoSounds::A);
    c.field("B", &PianoSounds::B);
    // The names are plain strings that do not follow a renamed method, so each has to be kept
    // paired with its method by hand.
    c.operation("playC", &PianoSounds::playC);
    c.operation("playD", &PianoSounds::playD);
    c.operation("playE", &PianoSounds::playE);
    c.operation("playF", &PianoSounds::playF);
    c.operation("playG", &PianoSounds::playG);
    c.operation("playA", &PianoSounds::playA);
    c.operation("playB", &PianoSounds::playB);
}

void PianoSounds::playC() { C->Play(); }
void PianoSounds::playD() { D->Play(); }
void PianoSounds::playE() { E->Play(); }
void PianoSounds::playF() { F->Play(); }
void PianoSounds::playG() { G->Play(); }
void PianoSounds::playA() { A->Play(); }
void PianoSounds::playB() { B->Play(); }

}  // namespace bm
