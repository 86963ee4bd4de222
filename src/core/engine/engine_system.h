#pragma once
// An engine service that takes part in the frame (physics, animation, sound...).
// Systems run in the order they were added to the engine.
#include <nlohmann/json.hpp>

namespace bm {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Stage 3, after the physics ticks of one fixed step: step the world, send its reports.
    virtual void fixedStep(float /*seconds*/) {}
    // Stage 7, with the frame's scaled duration.
    virtual void animate(float /*seconds*/) {}
    // Stage 9, after destroyed objects are gone and any scene change is applied.
    virtual void endFrame() {}
    // The system's state in the headless dump, under its own key; nothing by default.
    virtual void dump(nlohmann::json& /*root*/) const {}
};

}  // namespace bm
