/*
 * Carries the umbrella's state between runs: start loads the stored value into the static and the
 * button, and the player's touch sets button, static and store together.
 */
#include "state/weapon_pickup.h"

#include "core/bodies/collider_2d.h"
#include "core/engine/engine.h"
#include "core/store/store_system.h"

namespace bm {

bool WeaponPickup::isUmbrellaOn = false;

void WeaponPickup::reflect(ClassBuilder<WeaponPickup>& c) {
    c.field("WeaponButton", &WeaponPickup::WeaponButton);
    c.staticField("isUmbrellaOn", &WeaponPickup::isUmbrellaOn);
}

void WeaponPickup::start() {
    // A missing key reads as 0, which leaves the button hidden.
    isUmbrellaOn = engine().system<StoreSystem>()->getInt(kStoreKey, 0) == 1;
    WeaponButton->setActive(isUmbrellaOn);
}

void WeaponPickup::onTriggerEnter(Collider2D& other) {
    if (other.gameObject().tag != "Player") return;
    WeaponButton->setActive(true);
    isUmbrellaOn = true;
    engine().destroy(gameObject());
    engine().system<StoreSystem>()->setInt(kStoreKey, 1);
}

}  // namespace bm
