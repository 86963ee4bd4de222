/*
 * Loads the static tally from the store on awake and rewrites the label from it every frame.
 */
#include "state/coin_number.h"

#include <string>

#include "core/engine/engine.h"
#include "core/store/store_system.h"
#include "core/ui/text.h"

namespace bm {

int CoinNumber::ERCoins = 0;

void CoinNumber::reflect(ClassBuilder<CoinNumber>& c) {
    c.staticField("ERCoins", &CoinNumber::ERCoins);
    c.field("coinText", &CoinNumber::coinText);
}

// A missing key, as after GameRestore's wipe, gives 0.
void CoinNumber::awake() { ERCoins = engine().system<StoreSystem>()->getInt(kStoreKey, 0); }

void CoinNumber::update() { coinText->text = "Coins: " + std::to_string(ERCoins); }

}  // namespace bm
