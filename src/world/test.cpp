#include "world/test.h"

#include "core/engine/engine.h"

namespace bm {

void Test::update() {
    if (!engine().input().deviceButtonDown("Space")) return;
    Random& random = engine().random();
    int x = random.range(-20, 20);
    int y = random.range(-15, 15);
    random.range(0, 30);  // the depth: drawn so that the numbers match a 3D scene's
    GameObject* instance =
        engine().instantiate(*testObject, Vec2{static_cast<float>(x), static_cast<float>(y)});
    if (instance) startRoutine(removeLater(Ref<GameObject>(instance)));
}

Routine Test::removeLater(Ref<GameObject> instance) {
    co_await wait(kLifetime);
    if (instance) engine().destroy(*instance);
}

}  // namespace bm
