#pragma once
// A spawn tester left in some scenes: each press of the device's Space key
// makes an instance of `testObject` at a random whole-number place (x from −20
// to 19, y from −15 to 14; a depth from 0 to 29 is drawn too and, in this 2D
// scene, dropped), unrotated, and removes it 5 s later.
#include <memory>

#include "core/data/object_template.h"
#include "core/data/type_registry.h"
#include "core/routine/routine.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class Test : public Behaviour {
public:
    static void reflect(ClassBuilder<Test>& c) { c.field("testObject", &Test::testObject); }

    static constexpr float kLifetime = 5.0f;  // simulated seconds

    std::shared_ptr<const ObjectTemplate> testObject;

    void update() override;

private:
    Routine removeLater(Ref<GameObject> instance);
};

}  // namespace bm
