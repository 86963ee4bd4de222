#pragma once
// The one behaviour per level scene through which the others reach shared
// things: the shared sound source for one-shot sounds, the level's HUD,
// dialogue box and music and ambience zones, and the player's inventory
// (item name -> image). Not kept across scene changes: every scene carries
// its own, and the inventory starts empty in each.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/audio/audio_source.h"
#include "core/data/type_registry.h"
#include "core/render/sprite.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class AudioTrigger;
class DialogueBoxController;
class Engine;
class HUD;

class GameManager : public Behaviour {
public:
    static void reflect(ClassBuilder<GameManager>& c);

    // The cached game manager of the current scene, kept until it is removed (a destroyed
    // one stands to the end of its frame, a switched-off one stays); when there is none,
    // the first enabled one among the active objects is found and cached. Empty when the
    // scene has none: using it then throws MissingReference, which ends the caller's hook.
    static Ref<GameManager> Instance(Engine& engine);

    Ref<AudioSource> audioSource;
    Ref<DialogueBoxController> dialogueBoxController;
    Ref<HUD> hud;
    // Item name (exact, case-sensitive) -> image; a null image is an item without one.
    std::map<std::string, std::shared_ptr<const Sprite>> inventory;
    Ref<AudioTrigger> gameMusic;     // the level's music zone; FadeOutMusic stops its rise
    Ref<AudioTrigger> gameAmbience;  // the level's ambience zone; nothing reads it

    void awake() override;

    // Adds `name`; with an image the HUD then shows it. Throws DuplicateItemError (the
    // earlier entry and the HUD untouched) when `name` is already held.
    void GetInventoryItem(const std::string& name, std::shared_ptr<const Sprite> image);
    // Removes `name` if held, and always blanks the HUD's item slot.
    void RemoveInventoryItem(std::string name);
    // Empties the inventory and blanks the HUD's item slot.
    void ClearInventory();
    bool holds(const std::string& name) const { return inventory.contains(name); }

    // The held names, sorted, for the dump.
    std::vector<std::string> inventoryNames() const;

private:
    static Ref<GameManager> instance;
};

}  // namespace bm
