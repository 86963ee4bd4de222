#pragma once
// The trigger at a level's picture: the player walking in shows the picture
// panel every time, and plays the reveal sound only the first time in each
// start of the level.
#include "core/audio/audio_source.h"
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class PictureShow : public Behaviour {
public:
    static void reflect(ClassBuilder<PictureShow>& c);

    Ref<GameObject> Picture;  // the panel to show
    Ref<AudioSource> PictureReveal;
    bool hasPlayed = false;

    void onTriggerEnter(Collider2D& other) override;
    void closeUI();
};

}  // namespace bm
