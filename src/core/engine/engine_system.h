#pragma once
// An engine service that takes part in the frame (physics, animation, sound...).
// Systems run in the order they were added to the engine.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace bm {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // When the engine loads the content folder: read the system's own settings from it.
    // False with one line naming the file, the place and the field: the game does not start.
    virtual bool loadContent(const std::filesystem::path& /*contentRoot*/, std::string& /*error*/) { return true; }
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
