#pragma once
// Where things are shown between two game frames. The game runs its frames at a
// fixed 60 a second of game time (FrameLoop) whatever the display's rate, so on
// a 144 Hz display most drawn frames fall between two game frames. Each game
// frame ends by recording, for every active object, the pose it is drawn with
// at that moment (its world matrix, moved between the last two physics steps by
// the MotionInterpolator); the picture is shown between the last two records by
// the part of the next game frame that real time has reached
// (GameClock::frameFraction, 1 when every drawn frame runs one game frame, so a
// 60 Hz display shows each frame's own pose). Positions, turns and scales are
// blended; a mirroring flips at once.
//
// Never blended (shown at once where the latest frame left them):
//  - an object made or woken in the latest frame (it has no earlier record);
//  - an object snapped in the latest frame (a door, a respawn: snap()), and
//    everything under it;
//  - everything after a scene change in the latest frame;
//  - an object moved between frames (a test, a load): its latest record is
//    replaced, so it is shown there and the next frame starts from there.
// The simulation never sees any of this. Records live in the objects
// themselves, so recording allocates nothing; an object whose transform and
// parents' did not change in the frame keeps its world matrix from the record
// before (only the physics steps' offset is added anew), so a level's scenery
// costs little.
#include <cstdint>

#include "core/math/affine2.h"

namespace bm {

class GameObject;
class MotionInterpolator;
class SceneGraph;

class FrameInterpolator {
public:
    explicit FrameInterpolator(SceneGraph& graph) : graph_(graph) {}

    // Game frame `frame` (from 1) begins / has ended; at its end every active object's pose
    // is recorded as the motion interpolator draws it at `stepFraction`.
    void beginFrame(uint64_t frame);
    void endFrame(uint64_t frame, const MotionInterpolator& motion, float stepFraction);
    bool inFrame() const { return inFrame_; }

    // `object` (and what hangs under it) is shown where it is now, not swept from where it
    // was: a teleport in this frame is shown whole from this frame on; between frames the
    // latest record is replaced, so the next frame is shown on its way from there.
    void snap(GameObject& object);
    // From the transform: `object` changed. Outside a frame that is a snap.
    void changed(GameObject& object);
    // Nothing of the scene before is blended into the next picture.
    void sceneChanged();

    // `object`'s world matrix as shown at `fraction` (0..1) of the way from the previous game
    // frame's record to the latest. Objects without a fresh record are drawn as `motion`
    // draws them now.
    Affine2 shownMatrix(const GameObject& object, const MotionInterpolator& motion, float stepFraction,
                        float fraction) const;
    // True when `object` has records of the latest two frames to be shown between.
    bool blends(const GameObject& object) const;
    uint64_t frame() const { return frame_; }

private:
    // The frame from which `object`'s history is cut, over it and its parents.
    uint64_t latestCut(const GameObject& object) const;
    // Whether `object` or a parent changed its transform in frame `frame`.
    static bool movedIn(const GameObject& object, uint64_t frame);
    // The latest records of `object` and its subtree become where they are drawn now.
    void rerecord(GameObject& object);

    SceneGraph& graph_;
    const MotionInterpolator* motion_ = nullptr;  // as of the latest record
    float stepFraction_ = 1.0f;
    uint64_t frame_ = 0;     // the latest frame begun
    uint64_t sceneCut_ = 0;  // the frame of the latest scene change (or the next, between frames)
    bool inFrame_ = false;
};

}  // namespace bm
