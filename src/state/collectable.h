#pragma once
// A pick-up: a coin, a heart, ammunition or an inventory item. Touching it
// (the player, or anything on layer 14) applies it, plays one of its sounds on
// the shared source, flashes the player and removes it, together with the
// loot object around it when its parent carries an Ejector. A heart or
// ammunition at full is used up without effect. An inventory item already
// held fails the add and stays, doing the same on every later touch.
#include <memory>
#include <string>
#include <vector>

#include "core/audio/audio_clip.h"
#include "core/data/field_codec.h"
#include "core/data/type_registry.h"
#include "core/render/sprite.h"
#include "core/scene/behaviour.h"

namespace bm {

class Collider2D;

class Collectable : public Behaviour {
public:
    enum class ItemType { InventoryItem = 0, Coin = 1, Health = 2, Ammo = 3 };

    static void reflect(ClassBuilder<Collectable>& c);

    // Anything on this layer collects pick-ups.
    static constexpr int kCollectorLayer = 14;

    ItemType itemType = ItemType::InventoryItem;
    std::vector<std::shared_ptr<const AudioClip>> collectSounds;  // one at random per pick-up
    int itemAmount = 0;  // coins, health points or ammunition
    std::string itemName;  // inventory items only; empty adds nothing
    std::shared_ptr<const Sprite> UIImage;  // inventory items only

    void onTriggerEnter(Collider2D& other) override;

    void Collect();

private:
    void applyEffect();
};

template <>
struct EnumNames<Collectable::ItemType> {
    static constexpr const char* kType = "item type";
    static constexpr std::array<std::pair<Collectable::ItemType, const char*>, 4> kNames{{
        {Collectable::ItemType::InventoryItem, "InventoryItem"},
        {Collectable::ItemType::Coin, "Coin"},
        {Collectable::ItemType::Health, "Health"},
        {Collectable::ItemType::Ammo, "Ammo"},
    }};
};

}  // namespace bm
