/*
 * Turns a touch into a gain for the player. The trigger hook decides who may collect, Collect runs
 * the whole pick-up, and applyEffect makes the one change that depends on the item type. Whoever
 * touched the item, the gain goes to the current player instance or to the game manager's
 * inventory.
 */
#include "state/collectable.h"

#include "combat/ejector.h"
#include "core/audio/audio_source.h"
#include "core/bodies/collider_2d.h"
#include "core/engine/engine.h"
#include "player/new_player.h"
#include "state/game_manager.h"
#include "state/hud.h"

namespace bm {

namespace {
// Range of the random volume factor of a pick-up sound.
constexpr float kMinVolume = 0.6f;
constexpr float kMaxVolume = 1.0f;
}  // namespace

void Collectable::reflect(ClassBuilder<Collectable>& c) {
    c.field("itemType", &Collectable::itemType);
    c.field("collectSounds", &Collectable::collectSounds);
    c.field("itemAmount", &Collectable::itemAmount);
    c.field("itemName", &Collectable::itemName);
    c.field("UIImage", &Collectable::UIImage);
    c.operation("Collect", &Collectable::Collect);
}

void Collectable::onTriggerEnter(Collider2D& other) {
    // Two separate tests: an object that passes both collects twice.
    NewPlayer* player = NewPlayer::Instance(engine()).get();
    // The player is recognised by object identity, not by tag or layer.
    if (player && &other.gameObject() == &player->gameObject()) Collect();
    if (other.gameObject().layer == kCollectorLayer) Collect();
}

void Collectable::Collect() {
    applyEffect();
    // An item without sounds is still collected; the random index needs at least one clip.
    if (!collectSounds.empty()) {
        Random& random = engine().random();
        const auto& clip = collectSounds[static_cast<size_t>(random.range(0, static_cast<int>(collectSounds.size())))];
        // Played on the game manager's source, since this object is about to be destroyed.
        GameManager::Instance(engine())->audioSource->PlayOneShot(clip, random.range(kMinVolume, kMaxVolume));
    }
    NewPlayer::Instance(engine())->FlashEffect();
    GameObject* parent = gameObject().parent();
    // Destroying the parent takes this item with it; a parent without an Ejector is left alone.
    engine().destroy(parent && parent->getComponent<Ejector>() ? *parent : gameObject());
}

void Collectable::applyEffect() {
    NewPlayer& player = *NewPlayer::Instance(engine());
    switch (itemType) {
        case ItemType::InventoryItem:
            // A name already held throws here: nothing else of the pick-up happens.
            if (!itemName.empty()) GameManager::Instance(engine())->GetInventoryItem(itemName, UIImage);
            break;
        case ItemType::Coin:
            // The HUD's counter stores the new total.
            player.coins += itemAmount;
            break;
        case ItemType::Health:
            if (player.health < player.maxHealth) {
                // This only fires the HUD animator's "hurt" trigger and takes no health, so here
                // it animates a gain.
                GameManager::Instance(engine())->hud->HealthBarHurt();
                player.health += itemAmount;
            }
            break;
        case ItemType::Ammo:
            if (player.ammo < static_cast<float>(player.maxAmmo)) {
                GameManager::Instance(engine())->hud->HealthBarHurt();
                // The player's ammunition is a float while the item's amount is a whole number,
                // hence the conversion.
                player.ammo += static_cast<float>(itemAmount);
            }
            break;
    }
}

}  // namespace bm
