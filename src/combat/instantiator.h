#pragma once
// The loot spawner that breakables and monsters call when they break or die.
// It copies its templates at its own position; a copy whose root carries an
// Ejector is marked to be thrown before its creation hooks run.
#include <memory>
#include <vector>

#include "core/data/object_template.h"
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"

namespace bm {

class Instantiator : public Behaviour {
public:
    static void reflect(ClassBuilder<Instantiator>& c);

    std::vector<std::shared_ptr<const ObjectTemplate>> objects;
    // 0: each template once, in order; above 0: ceil(amount) copies of the first; below 0: nothing.
    float amount = 0.0f;

    void InstantiateObjects();

private:
    void spawn(const ObjectTemplate& t);
};

}  // namespace bm
