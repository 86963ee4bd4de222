/*
 * Drives coroutines and timers on behalf of components. Starting a routine runs it to its first
 * wait at once; the wait records on the task what it is waiting for, and the routine stage later
 * resumes the tasks that are due, then fires the timers. Stopping marks entries as cancelled, and
 * they are removed once no pass is running and none of their steps is on the stack. Each task sits
 * behind a unique_ptr, so the pointers kept in coroutine promises stay valid when the vector
 * grows.
 */
#include "core/routine/routine_scheduler.h"

#include <algorithm>

#include "core/scene/component.h"
#include "core/scene/scene_graph.h"
#include "core/time/game_clock.h"

namespace bm {

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    // The task is set by start on the root and handed on when a routine awaits another, so a wait
    // works only inside a started routine.
    RoutineTask* task = h.promise().task;
    task->scheduler->suspendOn(*task, h, kind, seconds);
}

RoutineScheduler::RoutineScheduler(const GameClock& clock, SceneGraph& graph) : clock_(clock), graph_(graph) {}

RoutineScheduler::~RoutineScheduler() { clear(); }

// Destroying a root frame also destroys the awaited routines held inside it. No routine may be on
// the stack here, since only a suspended coroutine can be destroyed.
void RoutineScheduler::clear() {
    for (auto& e : tasks_)
        if (e.task->root) e.task->root.destroy();
    tasks_.clear();
    timers_.clear();
}

RoutineId RoutineScheduler::start(Component& owner, std::string name, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    auto task = std::make_unique<RoutineTask>();
    task->scheduler = this;
    task->root = h;
    task->current = h;
    task->owner = &owner;
    task->ownerLife = owner.lifeToken();
    task->name = std::move(name);
    h.promise().task = task.get();
    uint64_t id = nextId_++;
    tasks_.push_back({std::move(task), id});
    // Runs to its first wait now, inside the caller.
    RoutineTask* t = tasks_.back().task.get();
    runStep(*t, h);
    // Looked up again by id because the step may have started or stopped routines and so moved the
    // entries.
    auto it = std::find_if(tasks_.begin(), tasks_.end(), [&](const Entry& e) { return e.id == id; });
    if (it != tasks_.end()) finishIfDone(*it);
    return {id};
}

void RoutineScheduler::runStep(RoutineTask& t, std::coroutine_handle<> h) {
    ++t.running;
    t.wait = WaitKind::None;
    h.resume();
    --t.running;
}

void RoutineScheduler::finishIfDone(Entry& e) {
    RoutineTask& t = *e.task;
    if (!t.root) return;
    bool done = t.root.done();
    // An exception stored by the promise is rethrown inside invoke on the owner's behalf, and
    // dropped if the owner is gone.
    if (done && t.root.promise().error && !t.ownerLife.expired()) {
        auto error = t.root.promise().error;
        graph_.invoke(*t.owner, ("routine '" + t.name + "'").c_str(), [&] { std::rethrow_exception(error); });
    }
    if (done || t.cancelled) {
        // A routine stopped while one of its steps is still on the stack goes once that returns.
        if (t.running > 0) return;
        t.root.destroy();
        t.root = {};
    }
}

void RoutineScheduler::suspendOn(RoutineTask& task, std::coroutine_handle<> h, WaitKind kind, double seconds) {
    // h may be an awaited inner routine; resuming it directly lets its end carry on the outer one.
    task.current = h;
    task.wait = kind;
    task.suspendedFrame = clock_.frameCount();
    if (kind == WaitKind::Scaled) task.wakeAt = clock_.frameTime() + seconds;
    else if (kind == WaitKind::Realtime) task.wakeAt = clock_.unscaledTime() + seconds;
}

bool RoutineScheduler::due(const RoutineTask& t) const {
    if (t.cancelled || !t.root || t.root.done()) return false;
    // Never resumed in the frame that suspended it, even for a zero wait.
    if (clock_.frameCount() <= t.suspendedFrame) return false;
    switch (t.wait) {
        // The 1e-9 absorbs rounding: with wakeAt 2.5, a clock at 2.4999999995 already counts as
        // due.
        case WaitKind::Scaled: return clock_.frameTime() + 1e-9 >= t.wakeAt;
        case WaitKind::Realtime: return clock_.unscaledTime() + 1e-9 >= t.wakeAt;
        case WaitKind::Frame: return true;
        case WaitKind::None: return false;
    }
    return false;
}

void RoutineScheduler::resumeDue() {
    // Routines started during this pass have already run their first step.
    inResume_ = true;
    size_t n = tasks_.size();
    for (size_t i = 0; i < n && i < tasks_.size(); ++i) {
        RoutineTask& t = *tasks_[i].task;
        if (t.ownerLife.expired()) t.cancelled = true;
        if (!due(t)) continue;
        runStep(t, t.current);
        finishIfDone(tasks_[i]);
    }
    double now = clock_.frameTime();
    size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount && i < timers_.size(); ++i) {
        if (timers_[i].cancelled || timers_[i].ownerLife.expired()) {
            timers_[i].cancelled = true;
            continue;
        }
        if (now + 1e-9 < timers_[i].nextAt) continue;
        // Stepping from the planned time rather than from now avoids drift. A timer fires at most
        // once a pass: with nextAt 2.0, interval 0.5 and now 3.2 it is called once and nextAt
        // becomes 2.5, so the next pass calls it again.
        if (timers_[i].interval > 0) timers_[i].nextAt += timers_[i].interval;
        else timers_[i].cancelled = true;
        // Copied, because the callback may add timers and so move this one in memory while it
        // runs.
        auto fn = timers_[i].fn;
        Component* owner = timers_[i].owner;
        graph_.invoke(*owner, ("schedule '" + timers_[i].name + "'").c_str(), fn);
    }
    inResume_ = false;
    compact();
}

void RoutineScheduler::compact() {
    if (inResume_) return;
    for (auto& e : tasks_)
        if (e.task->cancelled && e.task->root && e.task->running == 0) {
            e.task->root.destroy();
            e.task->root = {};
        }
    // A routine stopped in mid-step still has its root, so its entry stays until finishIfDone
    // frees the frame and a later compact runs.
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](const Entry& e) { return !e.task->root; }),
                 tasks_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.cancelled; }),
                  timers_.end());
}

void RoutineScheduler::stop(Component& owner, std::string_view name) {
    for (auto& e : tasks_)
        if (e.task->owner == &owner && e.task->name == name) e.task->cancelled = true;
    compact();
}

void RoutineScheduler::stop(RoutineId id) {
    for (auto& e : tasks_)
        if (e.id == id.value) e.task->cancelled = true;
    compact();
}

void RoutineScheduler::stopOwnedBy(Component& owner) {
    bool any = false;
    for (auto& e : tasks_)
        if (e.task->owner == &owner) any = e.task->cancelled = true;
    for (auto& t : timers_)
        if (t.owner == &owner) any = t.cancelled = true;
    if (any) compact();
}

bool RoutineScheduler::isRunning(Component& owner, std::string_view name) const {
    for (auto& e : tasks_)
        if (e.task->owner == &owner && e.task->name == name && !e.task->cancelled && e.task->root &&
            !e.task->root.done())
            return true;
    return false;
}

size_t RoutineScheduler::count() const {
    size_t n = 0;
    for (auto& e : tasks_)
        if (!e.task->cancelled && e.task->root && !e.task->root.done()) ++n;
    return n;
}

void RoutineScheduler::schedule(Component& owner, std::string name, float firstDelay, float interval,
                                std::function<void()> fn) {
    timers_.push_back({&owner, owner.lifeToken(), std::move(name), clock_.frameTime() + firstDelay,
                       interval, std::move(fn)});
}

void RoutineScheduler::cancelSchedule(Component& owner, std::string_view name) {
    // Only marked here; the next compact erases the entry.
    for (auto& t : timers_)
        if (t.owner == &owner && t.name == name) t.cancelled = true;
}

bool RoutineScheduler::isScheduled(Component& owner, std::string_view name) const {
    for (auto& t : timers_)
        if (t.owner == &owner && t.name == name && !t.cancelled) return true;
    return false;
}

}  // namespace bm
