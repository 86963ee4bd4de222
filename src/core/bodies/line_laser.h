#pragma once
// A laser beam along a line from its object's position. While on, it ray-casts
// at each physics step; when the beam rests on a collider it raises its hit
// event: once when it reaches that collider, then every `hitInterval` scaled
// seconds while it stays on it (0: at every physics step).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/bodies/raycast_hit_2d.h"
#include "core/data/type_registry.h"
#include "core/scene/component.h"

namespace bm {

class LineLaser : public Component {
public:
    using HitHandler = std::function<void(const RaycastHit2D&)>;
    using HandlerId = uint64_t;

    static void reflect(ClassBuilder<LineLaser>& c);

    // Local direction of the beam (turns and mirrors with the object).
    Vec2 direction{1.0f, 0.0f};
    // World units.
    float maxDistance = 20.0f;
    int layerMask = -1;
    bool hitTriggers = false;
    // Scaled seconds between two hit events on the same collider.
    float hitInterval = 0.5f;

    bool isOn() const { return on_; }
    void SetOn(bool on);
    void TurnOn() { SetOn(true); }
    void TurnOff() { SetOn(false); }

    HandlerId addHitHandler(HitHandler handler);
    void removeHitHandler(HandlerId id);

    // Where the beam ends this step (the hit point, or its full length), for drawing.
    Vec2 beamEnd() const { return beamEnd_; }
    const RaycastHit2D& lastHit() const { return lastHit_; }

    void fixedUpdate() override;
    void onDisable() override;

private:
    struct Handler {
        HandlerId id;
        HitHandler fn;
        bool removed = false;
    };
    void raise(const RaycastHit2D& hit);

    bool on_ = false;
    // Shared so that a raise can hold on to each handler while handlers add and remove
    // others (or themselves) without copying the functions at every hit.
    std::vector<std::shared_ptr<Handler>> handlers_;
    std::vector<std::shared_ptr<Handler>> raising_;  // the list as a raise found it
    HandlerId nextId_ = 1;
    RaycastHit2D lastHit_;
    Ref<Component> restingOn_;
    double nextHitAt_ = 0.0;
    Vec2 beamEnd_{};
};

}  // namespace bm
