/*
 * Adds each collected coin to the static tally that CoinNumber displays and writes the new total
 * to the store in the same step.
 */
#include "state/coin_collect.h"

#include "core/audio/audio_source.h"
#include "core/bodies/collider_2d.h"
#include "core/engine/engine.h"
#include "core/particles/particle_system.h"
#include "core/store/store_system.h"
#include "state/coin_number.h"

namespace bm {

void CoinCollect::reflect(ClassBuilder<CoinCollect>& c) {
    c.field("CoinSound", &CoinCollect::CoinSound);
    c.field("PickupEffect", &CoinCollect::PickupEffect);
}

void CoinCollect::onTriggerEnter(Collider2D& other) {
    GameObject& coin = other.gameObject();
    if (coin.tag != "Coins") return;
    CoinSound->Play();
    PickupEffect->Play();
    CoinNumber::ERCoins += 1;
    // CoinNumber::awake replaces the tally with this stored value, so a coin left unstored would
    // be lost there.
    engine().system<StoreSystem>()->setInt(CoinNumber::kStoreKey, CoinNumber::ERCoins);
    coin.setActive(false);
}

}  // namespace bm
