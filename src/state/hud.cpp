#include "state/hud.h"

#include <cmath>

#include "core/animation/animator.h"
#include "core/engine/engine.h"
#include "core/store/store_system.h"
#include "core/ui/image.h"
#include "core/ui/text.h"
#include "player/new_player.h"
#include "state/game_manager.h"

namespace bm {

void HUD::reflect(ClassBuilder<HUD>& c) {
    c.field("animator", &HUD::animator);
    c.field("ammoBar", &HUD::ammoBar);
    c.field("coinsMesh", &HUD::coinsMesh);
    c.field("inventoryItemGraphic", &HUD::inventoryItemGraphic);
    c.field("ammoBarWidth", &HUD::ammoBarWidth);
    c.field("ammoBarWidthEased", &HUD::ammoBarWidthEased);
    c.field("blankUI", &HUD::blankUI);
    c.field("coins", &HUD::coins);
    c.field("coinsEased", &HUD::coinsEased);
    c.field("loadSceneName", &HUD::loadSceneName);
    c.field("hearts", &HUD::hearts);
    c.operation("HealthBarHurt", &HUD::HealthBarHurt);
    c.operation("ResetScene", &HUD::ResetScene);
}

void HUD::start() {
    ammoBarWidth = 1.0f;
    ammoBarWidthEased = 1.0f;
    coins = coinsEased = static_cast<float>(NewPlayer::Instance(engine())->coins);
    // The slot's authored sprite is what "no item" looks like from now on.
    std::string error;
    const std::string& shown = inventoryItemGraphic->sprite;
    blankUI = shown.empty() ? nullptr : engine().assets().get<Sprite>(shown, error);
}

void HUD::update() {
    const float dt = engine().clock().deltaTime();
    showCoins();
    easeCoins(dt);
    easeAmmoBar(dt);
    tintHearts();
}

void HUD::showCoins() {
    // The label shows the value from before this frame's easing step.
    coinsMesh->text = std::to_string(static_cast<long long>(roundHalfToEven(coinsEased)));
}

void HUD::easeCoins(float dt) {
    NewPlayer& player = *NewPlayer::Instance(engine());
    coinsEased += (static_cast<float>(player.coins) - coinsEased) * dt * kCoinEaseRate;
    // The eased count approaches the total from below and never reaches it, so the threshold
    // is tested against the count as shown (rounded), which does reach it: every coin counted
    // up pulses once and stores the total, the last one included. A raw comparison would let
    // a count settle just under its threshold and leave a picked-up coin unstored, and so lost
    // at the next scene start, where the new player reads its coins from the store.
    const float shown = static_cast<float>(roundHalfToEven(coinsEased));
    if (shown >= coins) {
        animator->SetTrigger("getGem");
        coins = shown + 1.0f;
        engine().system<StoreSystem>()->setInt("NumberOfCoins", player.coins);
    } else if (shown + 1.0f < coins) {
        // Coins were spent (whoever spent them stored the new total): the threshold follows
        // the count down without a pulse, so the next gain is pulsed and stored again.
        coins = shown + 1.0f;
    }
}

void HUD::easeAmmoBar(float dt) {
    if (!ammoBar) return;
    NewPlayer& player = *NewPlayer::Instance(engine());
    // A player made without a capacity (maxAmmo 0, the default) holds nothing: an empty bar,
    // not the NaN of 0 / 0 (found by fuzz_scene).
    ammoBarWidth = player.maxAmmo > 0 ? player.ammo / static_cast<float>(player.maxAmmo) : 0.0f;
    // The rate is the shown width itself: a full bar empties quickly at first, a nearly
    // empty one refills slowly, and one at exactly 0 stays there.
    ammoBarWidthEased += (ammoBarWidth - ammoBarWidthEased) * dt * ammoBarWidthEased;
    ammoBar->transform().setLocalScale({ammoBarWidthEased, transform().localScale().y});
}

void HUD::tintHearts() {
    const int health = NewPlayer::Instance(engine())->health;
    constexpr Color kFull{1.0f, 0.0f, 0.0f, 1.0f};
    constexpr Color kEmpty{1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < hearts.size(); ++i) hearts[i]->color = static_cast<int>(i) < health ? kFull : kEmpty;
}

void HUD::HealthBarHurt() { animator->SetTrigger("hurt"); }

void HUD::SetInventoryImage(std::shared_ptr<const Sprite> image) {
    inventoryItemGraphic->sprite = image ? image->name : std::string();
}

void HUD::ResetScene() {
    if (GameManager::Instance(engine())->holds("reachedCheckpoint"))
        NewPlayer::Instance(engine())->ResetLevel();
    else
        engine().scenes().loadScene(loadSceneName);
}

double HUD::roundHalfToEven(double value) {
    double nearest = std::round(value);  // halves away from zero
    if (std::fabs(value - std::trunc(value)) == 0.5) nearest = 2.0 * std::round(value / 2.0);
    return nearest;
}

}  // namespace bm
