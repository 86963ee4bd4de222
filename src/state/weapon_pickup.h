#pragma once
// The umbrella pick-up. Touching it shows the on-screen weapon button, for
// this run (`isUmbrellaOn`) and for later ones (store key "IsUmbrellaOn").
// A level started after the umbrella was taken shows the button at once and
// keeps its pick-up, which a touch then only removes.
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class Collider2D;

class WeaponPickup : public Behaviour {
public:
    static void reflect(ClassBuilder<WeaponPickup>& c);

    static constexpr const char* kStoreKey = "IsUmbrellaOn";
    // One value for the whole run, mirrored in the store.
    static bool isUmbrellaOn;

    Ref<GameObject> WeaponButton;

    void start() override;
    void onTriggerEnter(Collider2D& other) override;
};

}  // namespace bm
