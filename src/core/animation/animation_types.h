#pragma once
// Registers the animation module with an engine: the Animator component, the
// clip and controller asset kinds (content/clips/, content/controllers/) and the
// AnimationSystem with its state hook registry.
namespace bm {

class Engine;
class StateHookRegistry;

void registerAnimationTypes(Engine& engine);

// Where game code registers its state hook classes; throws std::logic_error when
// the animation module was not registered with `engine`.
StateHookRegistry& stateHooks(Engine& engine);

}  // namespace bm
