#pragma once
// The second coin display: shows the run-wide tally `ERCoins` that CoinCollect
// gathers, mirrored in the settings store under "ErCoins".
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class Text;

class CoinNumber : public Behaviour {
public:
    static void reflect(ClassBuilder<CoinNumber>& c);

    static constexpr const char* kStoreKey = "ErCoins";
    // One value for the whole run; replaced from the store whenever a CoinNumber is created.
    static int ERCoins;

    Ref<Text> coinText;

    void awake() override;
    void update() override;
};

}  // namespace bm
