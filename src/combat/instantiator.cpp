/*
 * Copies either the whole template list or repeats of its first entry, as `amount` decides, with
 * spawn making each copy.
 */
#include "combat/instantiator.h"

#include "combat/ejector.h"
#include "core/engine/engine.h"

namespace bm {

void Instantiator::reflect(ClassBuilder<Instantiator>& c) {
    c.field("objects", &Instantiator::objects);
    c.field("amount", &Instantiator::amount);
    c.operation("InstantiateObjects", &Instantiator::InstantiateObjects);
}

void Instantiator::InstantiateObjects() {
    if (amount == 0.0f) {
        for (const auto& t : objects)
            if (t) spawn(*t);
        return;
    }
    // The negated comparison also stops a NaN amount, which would otherwise get one copy from the
    // loop below.
    if (objects.empty() || !(amount > 0.0f) || !objects[0]) return;
    int spawned = 0;
    // An amount of 2.5 goes round again after two copies and stops after three.
    do {
        spawn(*objects[0]);
        ++spawned;
    } while (amount > static_cast<float>(spawned));
}

void Instantiator::spawn(const ObjectTemplate& t) {
    engine().instantiate(t, transform().position(), 0.0f, [](GameObject& copy) {
        if (Ejector* ejector = copy.getComponent<Ejector>()) ejector->launchOnStart = true;
    });
}

}  // namespace bm
