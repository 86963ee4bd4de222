/*
 * Applies the keep request first and the marker test second, so an object just marked as kept can
 * still be destroyed.
 */
#include "flow/startup.h"

#include "core/engine/engine.h"

namespace bm {

void Startup::reflect(ClassBuilder<Startup>& c) { c.field("dontDestroyOnLoad", &Startup::dontDestroyOnLoad); }

void Startup::awake() {
    if (dontDestroyOnLoad) engine().graph().keepAcrossScenes(gameObject());
    if (GameObject* marker = engine().graph().findByName(kMarker); marker && marker->tag == kMarker)
        engine().destroy(gameObject());
}

}  // namespace bm
