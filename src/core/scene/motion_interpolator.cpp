#include "core/scene/motion_interpolator.h"

#include "core/scene/game_object.h"
#include "core/scene/scene_graph.h"

namespace bm {

namespace {
constexpr size_t kInitialMovers = 256;
}

MotionInterpolator::MotionInterpolator(SceneGraph& graph) : graph_(graph) { movers_.reserve(kInitialMovers); }

void MotionInterpolator::track(GameObject& object, Vec2 start) {
    object.motionStep_ = step_;
    object.motionSlot_ = static_cast<uint32_t>(movers_.size());
    movers_.push_back({Ref<GameObject>(&object), start, start, false});
}

void MotionInterpolator::beginStep() {
    ++step_;
    inStep_ = true;
    firstNewSerial_ = graph_.nextSerial();
    // Whatever moved in the previous step will likely move again; its start is taken now, so a
    // parent that moves first in this step (a boat under its rider) is part of the child's step.
    size_t kept = 0;
    for (Mover& m : movers_) {
        GameObject* o = m.object.get();
        if (!o || o->destroyRequested()) continue;
        o->motionStep_ = step_;
        o->motionSlot_ = static_cast<uint32_t>(kept);
        const Vec2 here = o->transform().position();
        movers_[kept++] = {std::move(m.object), here, here, false};
    }
    movers_.resize(kept);
}

void MotionInterpolator::beforeMove(GameObject& object) {
    if (!inStep_ || object.motionStep_ == step_) return;
    // An object placed by the one that made it appears there; it was never drawn elsewhere.
    if (!object.everActivated() || object.serial() >= firstNewSerial_) return;
    // Where it stood when the step began: without what a parent moved it by since then.
    Vec2 start = object.transform().position();
    for (const GameObject* p = object.parent(); p; p = p->parent())
        if (const Mover* m = moverOf(*p)) {
            start -= p->transform().position() - m->start;
            break;
        }
    track(object, start);
}

void MotionInterpolator::snap(GameObject& object) {
    // Nor is it swept between two game frames.
    graph_.frames().snap(object);
    if (object.motionStep_ == step_ && object.motionSlot_ < movers_.size()) {
        Mover& m = movers_[object.motionSlot_];
        if (m.object.get() == &object) {
            m.snapped = true;
            if (!inStep_) m.start = m.end = object.transform().position();
            return;
        }
    }
    if (inStep_) {
        track(object, object.transform().position());
        movers_.back().snapped = true;
    }
}

void MotionInterpolator::endStep() {
    inStep_ = false;
    // Only what really moved is kept: the rest is drawn where it is.
    size_t kept = 0;
    for (Mover& m : movers_) {
        GameObject* o = m.object.get();
        if (!o) continue;
        const Vec2 end = o->transform().position();
        const Vec2 start = m.snapped ? end : m.start;
        if (start == end || o->destroyRequested()) {
            o->motionStep_ = 0;
            continue;
        }
        o->motionSlot_ = static_cast<uint32_t>(kept);
        movers_[kept++] = {std::move(m.object), start, end, false};
    }
    movers_.resize(kept);
}

const MotionInterpolator::Mover* MotionInterpolator::moverOf(const GameObject& object) const {
    if (object.motionStep_ != step_ || object.motionSlot_ >= movers_.size()) return nullptr;
    const Mover& m = movers_[object.motionSlot_];
    return m.object.get() == &object ? &m : nullptr;
}

Vec2 MotionInterpolator::drawOffset(const GameObject& object, float fraction) const {
    if (inStep_) return {};
    for (const GameObject* o = &object; o; o = o->parent())
        if (const Mover* m = moverOf(*o)) return (m->end - m->start) * (fraction - 1.0f);
    return {};
}

Vec2 MotionInterpolator::drawnPosition(const GameObject& object, float fraction) const {
    return object.transform().position() + drawOffset(object, fraction);
}

}  // namespace bm
