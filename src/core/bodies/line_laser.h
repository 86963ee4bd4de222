#pragma once
// A laser beam along a line from its object's position. While on, it ray-casts
// at each physics step; when the beam rests on a collider it raises its hit
// event: once when it reaches that collider, then every `hitInterval` scaled
// seconds while it stays on it (0: at every physics step). Coming on (switched
// on, or woken while on) it tells the LineLaserWatch, so listeners made before
// it can take it on.
#include <cstdint>
#include <functional>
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
    void onEnable() override;
    void onDisable() override;

private:
    struct Handler {
        HandlerId id;
        HitHandler fn;
    };
    void raise(const RaycastHit2D& hit);
    void tellWatch();

    bool on_ = false;
    std::vector<Handler> handlers_;
    // While hits are being raised, handlers added wait here and removed ones keep their place
    // with id 0, so the list the loop walks never moves under a running handler.
    std::vector<Handler> added_;
    int raising_ = 0;
    HandlerId nextId_ = 1;
    RaycastHit2D lastHit_;
    Ref<Component> restingOn_;
    double nextHitAt_ = 0.0;
    Vec2 beamEnd_{};
};

}  // namespace bm
