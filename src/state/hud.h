#pragma once
// The heads-up display of a level: hearts for the player's health, a coin
// counter that counts up smoothly and stores the coin total, the ammunition
// bar, the current inventory item's image and the full-screen cover whose
// animation ends by calling ResetScene. It reads the player every frame and
// never writes it. Reached by others through GameManager::hud.
#include <memory>
#include <string>
#include <vector>

#include "core/data/type_registry.h"
#include "core/render/sprite.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class Animator;
class Image;
class Text;

class HUD : public Behaviour {
public:
    static void reflect(ClassBuilder<HUD>& c);

    // Parameters: triggers "hurt", "getGem", "coverScreen"; bool "showTitle".
    Ref<Animator> animator;
    Ref<GameObject> ammoBar;  // optional; its horizontal scale is the shown fraction
    Ref<Text> coinsMesh;
    Ref<Image> inventoryItemGraphic;
    float ammoBarWidth = 0.0f;        // target fraction: ammo / maxAmmo
    float ammoBarWidthEased = 0.0f;   // shown fraction
    std::shared_ptr<const Sprite> blankUI;  // the empty item slot; taken from the slot at creation
    // The shown count at which the counter next pulses and stores (one above the last
    // count pulsed, or above the shown count after a spend); not the coin count itself.
    float coins = 0.0f;
    float coinsEased = 0.0f;  // the count as shown, before rounding
    std::string loadSceneName;  // what ResetScene loads
    std::vector<Ref<Image>> hearts;  // one per health point, in order

    // Rate of the coin counter's exponential approach, per second.
    static constexpr float kCoinEaseRate = 5.0f;

    void start() override;
    void update() override;

    void HealthBarHurt();
    // Shows `image` in the item slot; null shows the slot without a sprite.
    void SetInventoryImage(std::shared_ptr<const Sprite> image);
    // The cover animation's end: revives the player in place when the inventory holds
    // "reachedCheckpoint", otherwise loads `loadSceneName` at once.
    void ResetScene();

    // Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static double roundHalfToEven(double value);

private:
    void showCoins();
    void easeCoins(float dt);
    void easeAmmoBar(float dt);
    void tintHearts();
};

}  // namespace bm
