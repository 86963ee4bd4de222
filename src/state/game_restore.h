#pragma once
// The progress wipe of a menu: a confirmation panel, and the wipe itself,
// which deletes every key of the settings store and loads the menu again so
// that everything shown starts from the empty store. The statics that mirror
// the store are reset by their owners the next time those are created.
#include "core/audio/audio_source.h"
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class GameRestore : public Behaviour {
public:
    static void reflect(ClassBuilder<GameRestore>& c);

    Ref<AudioSource> UIClick;
    Ref<GameObject> RestoreUI;  // the confirmation panel

    void OpenRestoreUI();
    void CloseRestoreUI();
    void RestoreGame();
};

}  // namespace bm
