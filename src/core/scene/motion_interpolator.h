#pragma once
// Where things are drawn between two physics steps. Bodies move only at fixed
// steps of 0.02 s, but a display refreshes 60, 120 or 144 times a second, so
// drawing the objects where the last step left them shows uneven jumps. The
// interpolator keeps, for every object moved during the latest step, its world
// position at the start and at the end of that step; the picture is drawn one
// step behind, at start + (end − start) × fraction, where the fraction is the
// part of the next step that has already elapsed (GameClock::stepFraction).
// The simulation itself never sees this: it only affects drawing.
//
// What counts as stepped motion: moves made during a physics step (physics
// ticks, the world's step, trigger and contact reports) by an object that
// existed before the step. Everything else is drawn where it is at once:
//  - a move outside the steps (a frame tick, a routine, an animation: a lift)
//    is not swept across the step but shown whole, on top of it (between two
//    game frames the FrameInterpolator blends it, unless it was snapped: a door);
//  - an object made during the step (a shot) appears where it was placed;
//  - a position set during a step that must not be smeared calls snap();
//  - a new scene has no history, so it starts at rest.
// Children are drawn with the offset of their nearest moved ancestor (or own).
//
// The engine calls beginStep() before each step's physics ticks and endStep()
// after the step's systems; the scene graph calls beforeMove() as a position is
// about to change. Nothing allocates in steady state: the list of movers keeps
// its capacity.
#include <cstdint>
#include <vector>

#include "core/math/vec2.h"
#include "core/scene/ref.h"

namespace bm {

class GameObject;
class SceneGraph;

class MotionInterpolator {
public:
    explicit MotionInterpolator(SceneGraph& graph);

    void beginStep();
    void endStep();
    bool inStep() const { return inStep_; }
    // From the graph: `object`'s local position is about to change.
    void beforeMove(GameObject& object);
    // The motion of `object` in the current (or latest) step is dropped: it is drawn where
    // it is now. For teleports: a position set directly inside a step, or anywhere in a frame
    // (the move is not swept between two game frames either, FrameInterpolator).
    void snap(GameObject& object);

    // What to add to `object`'s world position to draw it at `fraction` (0..1) of the way
    // from the latest step's start to its end.
    Vec2 drawOffset(const GameObject& object, float fraction) const;
    Vec2 drawnPosition(const GameObject& object, float fraction) const;
    // Objects that moved during the latest step.
    size_t moverCount() const { return movers_.size(); }

private:
    struct Mover {
        Ref<GameObject> object;
        Vec2 start{};  // world units, before the step
        Vec2 end{};    // world units, after it
        bool snapped = false;
    };
    void track(GameObject& object, Vec2 start);
    const Mover* moverOf(const GameObject& object) const;

    SceneGraph& graph_;
    std::vector<Mover> movers_;
    uint64_t step_ = 0;            // steps begun so far
    uint64_t firstNewSerial_ = 0;  // objects with this serial or above were made during the step
    bool inStep_ = false;
};

}  // namespace bm
