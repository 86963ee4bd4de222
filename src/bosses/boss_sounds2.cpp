/*
 * Publishes seven argument-free operations, each of which starts the one audio source held in its
 * matching field. The fields are filled from data, and the clips then reach the methods by their
 * registered names.
 */
#include "bosses/boss_sounds2.h"

#include "core/audio/audio_source.h"

namespace bm {

void BossSounds2::reflect(ClassBuilder<BossSounds2>& c) {
    c.field("Bomb", &BossSounds2::Bomb);
    c.field("Slash", &BossSounds2::Slash);
    c.field("Impact", &BossSounds2::Impact);
    c.field("Fall", &BossSounds2::Fall);
    c.field("Energy", &BossSounds2::Energy);
    c.field("Beam", &BossSounds2::Beam);
    c.field("Death", &BossSounds2::Death);
    // Operation names differ from the field names: "Bomb" is the source, "BombSound" the call that
    // plays it.
    c.operation("BombSound", &BossSounds2::BombSound);
    c.operation("SlashSound", &BossSounds2::SlashSound);
    c.operation("ImpactSound", &BossSounds2::ImpactSound);
    c.operation("FallSound", &BossSounds2::FallSound);
    c.operation("EnergySound", &BossSounds2::EnergySound);
    // Clips must use this exact spelling.
    c.operation("BeamySound", &BossSounds2::BeamySound);
    c.operation("DeathSound", &BossSounds2::DeathSound);
}

void BossSounds2::BombSound() { Bomb->Play(); }
void BossSounds2::SlashSound() { Slash->Play(); }
void BossSounds2::ImpactSound() { Impact->Play(); }
void BossSounds2::FallSound() { Fall->Play(); }
void BossSounds2::EnergySound() { Energy->Play(); }
void BossSounds2::BeamySound() { Beam->Play(); }
void BossSounds2::DeathSound() { Death->Play(); }

}  // namespace bm
