#pragma once
// A start-up object: it can be kept across scene changes, and it removes
// itself (at the end of the frame) from any scene that holds an active object
// named "Startup" with the tag "Startup" — itself included, so an object
// named and tagged "Startup" always goes.
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"

namespace bm {

class Startup : public Behaviour {
public:
    static void reflect(ClassBuilder<Startup>& c);

    static constexpr const char* kMarker = "Startup";  // the marker's name and tag

    bool dontDestroyOnLoad = false;

    void awake() override;
};

}  // namespace bm
