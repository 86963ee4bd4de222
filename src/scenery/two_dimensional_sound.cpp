#include "scenery/two_dimensional_sound.h"

#include <algorithm>
#include <cmath>

#include "core/audio/audio_source.h"
#include "core/data/vec3_codec.h"
#include "core/engine/engine.h"
#include "player/new_player.h"

namespace bm {

void TwoDimensionalSound::reflect(ClassBuilder<TwoDimensionalSound>& c) {
    c.field("audioSource", &TwoDimensionalSound::audioSource);
    c.field("randomPitchAdder", &TwoDimensionalSound::randomPitchAdder);
    // The volume is divided by the range: 0 gives no number at the player's place, and a
    // negative one plays at full everywhere.
    c.field("range", &TwoDimensionalSound::range, {[](const float& r) { return r > 0.0f; }, "a range above 0"});
    c.field("distanceBetweenPlayer", &TwoDimensionalSound::distanceBetweenPlayer);
    c.field("magnitude", &TwoDimensionalSound::magnitude);
}

void TwoDimensionalSound::start() {
    if (!audioSource) audioSource = Ref<AudioSource>(gameObject().getComponent<AudioSource>());
    float offset = engine().random().range(-randomPitchAdder / 3.0f, randomPitchAdder);
    audioSource->setPitch(audioSource->pitch() + offset);
}

void TwoDimensionalSound::update() {
    // The scene is flat: both depths are 0.
    Vec2 d = transform().position() - NewPlayer::Instance(engine())->transform().position();
    distanceBetweenPlayer = {d.x, d.y, 0.0f};
    magnitude = (range - d.magnitude()) / range;
    audioSource->setVolume(std::min(magnitude, 1.0f));
}

}  // namespace bm
