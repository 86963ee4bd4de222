#pragma once
// Fixes the screen mode and the frame-rate target: when created it turns
// vertical sync off and asks for the 1200 × 575 picture full screen (the
// front end shows it letterboxed at the desktop's own resolution, leaving the
// monitor's mode alone); each frame it applies `target` when it differs from
// the application's frame-rate target.
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"

namespace bm {

class TargetFrameRate : public Behaviour {
public:
    static void reflect(ClassBuilder<TargetFrameRate>& c);

    int target = 60;  // frames per second

    void awake() override;
    void update() override;
};

}  // namespace bm
