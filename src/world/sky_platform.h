#pragma once
// Starts a platform's animation the first time a "Player"-tagged collider
// enters its trigger area: bool "PlatformMoving" on `SkyPlatformAnim`, never
// set back.
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class Animator;

class SkyPlatform : public Behaviour {
public:
    static void reflect(ClassBuilder<SkyPlatform>& c);

    Ref<Animator> SkyPlatformAnim;

    void onTriggerEnter(Collider2D& other) override;
};

}  // namespace bm
