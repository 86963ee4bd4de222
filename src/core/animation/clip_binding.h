#pragma once
// The property tracks of one clip bound to what they animate under one
// animator's object: child objects by path, and registered fields of their
// components by class and field name. Bound once when a state is entered, then
// written at every animator step with the clip time of that step.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/animation/animation_clip.h"
#include "core/data/load_context.h"
#include "core/data/type_registry.h"
#include "core/scene/ref.h"

namespace bm {

class Engine;
class GameObject;

class ClipBinding {
public:
    using Warn = std::function<void(std::string)>;

    // Resolves every track of `clip` below `root`; a track whose object, component or
    // field is missing is reported through `warn` and skipped.
    void bind(const AnimationClip& clip, GameObject& root, Engine& engine, const Warn& warn);
    void clear();
    // Writes each bound track's value at `clipTime` seconds. Targets destroyed since
    // binding are skipped.
    void apply(float clipTime);

private:
    struct Target {
        const ClipTrack* track = nullptr;
        Ref<GameObject> object;
        Ref<Component> component;
        const FieldInfo* field = nullptr;
    };
    std::vector<Target> targets_;
    // Field writes take a context for their errors. Kept from one bind to the next, as is the
    // root's path, so that entering a state does not allocate.
    std::unique_ptr<LoadContext> ctx_;
    const GameObject* pathOf_ = nullptr;
};

}  // namespace bm
