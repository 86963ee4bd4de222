#include "state/game_manager.h"

#include "core/engine/engine.h"
#include "dialogue/dialogue_box_controller.h"
#include "scenery/audio_trigger.h"
#include "state/duplicate_item_error.h"
#include "state/hud.h"

namespace bm {

Ref<GameManager> GameManager::instance;

void GameManager::reflect(ClassBuilder<GameManager>& c) {
    c.field("audioSource", &GameManager::audioSource);
    c.field("dialogueBoxController", &GameManager::dialogueBoxController);
    c.field("hud", &GameManager::hud);
    c.readOnly("inventory", &GameManager::inventoryNames);
    c.field("gameMusic", &GameManager::gameMusic);
    c.field("gameAmbience", &GameManager::gameAmbience);
    c.operation("RemoveInventoryItem", &GameManager::RemoveInventoryItem);
    c.operation("ClearInventory", &GameManager::ClearInventory);
}

Ref<GameManager> GameManager::Instance(Engine& engine) {
    // The cached manager stands until it is removed at the end of the frame it was destroyed
    // in, even while switched off (the player's Instance does the same), so the hooks of
    // that frame all see one inventory; one of another engine (tests run several) does not
    // count.
    if (GameManager* cached = instance.get(); cached && &cached->engine() == &engine) return instance;
    instance = Ref<GameManager>(engine.graph().findObjectOfType<GameManager>());
    return instance;
}

void GameManager::awake() { audioSource = Ref<AudioSource>(gameObject().getComponent<AudioSource>()); }

void GameManager::GetInventoryItem(const std::string& name, std::shared_ptr<const Sprite> image) {
    auto [slot, added] = inventory.try_emplace(name, image);
    if (!added) throw DuplicateItemError(name);
    if (image) hud->SetInventoryImage(slot->second);
}

void GameManager::RemoveInventoryItem(std::string name) {
    inventory.erase(name);
    hud->SetInventoryImage(hud->blankUI);
}

void GameManager::ClearInventory() {
    inventory.clear();
    hud->SetInventoryImage(hud->blankUI);
}

std::vector<std::string> GameManager::inventoryNames() const {
    std::vector<std::string> names;
    names.reserve(inventory.size());
    for (const auto& [name, image] : inventory) names.push_back(name);
    return names;
}

}  // namespace bm
