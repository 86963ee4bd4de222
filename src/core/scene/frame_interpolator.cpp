/*
 * Keeps two drawn poses per object and blends between them for display. Calls made inside a frame
 * only stamp objects with its number; endFrame compares those stamps with the frame it closes, so
 * none need clearing. Outside a frame, a snap or move rewrites the stored poses at once.
 */
#include "core/scene/frame_interpolator.h"

#include <algorithm>

#include "core/scene/game_object.h"
#include "core/scene/motion_interpolator.h"
#include "core/scene/scene_graph.h"

namespace bm {

namespace {

Affine2 drawnNow(const GameObject& object, const MotionInterpolator& motion, float stepFraction) {
    Affine2 m = object.transform().worldMatrix();
    m.translation += motion.drawOffset(object, stepFraction);
    return m;
}

}  // namespace

void FrameInterpolator::beginFrame(uint64_t frame) {
    frame_ = frame;
    inFrame_ = true;
}

void FrameInterpolator::snap(GameObject& object) {
    if (inFrame_) object.shownCut_ = frame_;
    else rerecord(object);
}

void FrameInterpolator::changed(GameObject& object) {
    if (inFrame_) object.shownMoved_ = frame_;
    else rerecord(object);
}

bool FrameInterpolator::movedIn(const GameObject& object, uint64_t frame) {
    // A parent moved again before the graph's drain does not restamp its children, so the parents'
    // stamps count too.
    for (const GameObject* o = &object; o; o = o->parent())
        if (o->shownMoved_ == frame) return true;
    return false;
}

void FrameInterpolator::rerecord(GameObject& object) {
    // No pose exists to replace before the first endFrame or for an object missing from the latest
    // one.
    if (motion_ && object.shownFrame_ == frame_) {
        object.shownPrevious_ = object.shownLatest_ = drawnNow(object, *motion_, stepFraction_);
        // Moves between frames leave no stamp, so the next endFrame may reuse this position and
        // the matrix above as unchanged.
        object.shownWorld_ = object.transform().position();
    }
    for (GameObject* child : object.children()) rerecord(*child);
}

void FrameInterpolator::sceneChanged() { sceneCut_ = inFrame_ ? frame_ : frame_ + 1; }

uint64_t FrameInterpolator::latestCut(const GameObject& object) const {
    uint64_t cut = sceneCut_;
    for (const GameObject* o = &object; o; o = o->parent()) cut = std::max(cut, o->shownCut_);
    return cut;
}

void FrameInterpolator::endFrame(uint64_t frame, const MotionInterpolator& motion, float stepFraction) {
    inFrame_ = false;
    frame_ = frame;
    motion_ = &motion;
    stepFraction_ = stepFraction;
    for (GameObject* o : graph_.objects()) {
        if (!o || o->destroyRequested() || !o->activeInHierarchy()) continue;
        // Zero means never recorded. A gap breaks the history: recorded in 9 and inactive in 10,
        // an object starts afresh in 11.
        const bool recorded = o->shownFrame_ != 0 && o->shownFrame_ + 1 == frame;
        // Unmoved since the record before: its world matrix is the one recorded then.
        const bool still = recorded && !movedIn(*o, frame);
        Affine2 now = still ? o->shownLatest_ : o->transform().worldMatrix();
        // The stored matrix includes the old step offset; restoring the bare position keeps
        // offsets from adding up.
        if (still) now.translation = o->shownWorld_;
        const Vec2 world = now.translation;
        now.translation += motion.drawOffset(*o, stepFraction);
        // Recorded at the end of the frame before and not cut since: shown on its way from there.
        const bool continues = recorded && latestCut(*o) < frame;
        // Must precede the next line, which overwrites the pose copied here.
        o->shownPrevious_ = continues ? o->shownLatest_ : now;
        o->shownLatest_ = now;
        o->shownWorld_ = world;
        o->shownFrame_ = frame;
    }
}

bool FrameInterpolator::blends(const GameObject& object) const {
    // Without the zero test, unrecorded objects would match before the first frame.
    return !inFrame_ && frame_ > 0 && object.shownFrame_ == frame_;
}

Affine2 FrameInterpolator::shownMatrix(const GameObject& object, const MotionInterpolator& motion,
                                       float stepFraction, float fraction) const {
    if (!blends(object)) return drawnNow(object, motion, stepFraction);
    if (fraction >= 1.0f) return object.shownLatest_;
    return Affine2::between(object.shownPrevious_, object.shownLatest_, std::max(fraction, 0.0f));
}

}  // namespace bm
