#pragma once
// Runs the timed routines and repeating schedules of behaviours. Every routine
// belongs to a component and ends when that component's object is deactivated
// or destroyed. Resumed in start order, so runs are deterministic.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/routine/routine.h"
#include "core/scene/ref.h"

namespace bm {

class Component;
class GameClock;
class SceneGraph;

struct RoutineTask {
    RoutineScheduler* scheduler = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> current;  // the innermost routine that is waiting
    Component* owner = nullptr;
    std::weak_ptr<char> ownerLife;
    std::string name;
    WaitKind wait = WaitKind::None;
    double wakeAt = 0.0;
    uint64_t suspendedFrame = 0;
    // Steps of this routine now on the call stack (a routine may start others, which may
    // stop it); its frame is only destroyed once this is back at 0.
    int running = 0;
    bool cancelled = false;
};

// Handle to a started routine, for stopping that one routine.
struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

class RoutineScheduler {
public:
    RoutineScheduler(const GameClock& clock, SceneGraph& graph);
    ~RoutineScheduler();
    // Ends every routine and schedule without running them again (shutdown).
    void clear();

    RoutineId start(Component& owner, std::string name, Routine routine);
    void stop(Component& owner, std::string_view name);
    void stop(RoutineId id);
    void stopOwnedBy(Component& owner);
    bool isRunning(Component& owner, std::string_view name) const;
    size_t count() const;

    // First call after `firstDelay` scaled seconds, then every `interval` (0: once).
    void schedule(Component& owner, std::string name, float firstDelay, float interval,
                  std::function<void()> fn);
    void cancelSchedule(Component& owner, std::string_view name);
    bool isScheduled(Component& owner, std::string_view name) const;

    // The routine stage of the frame.
    void resumeDue();

    // Used by waits.
    void suspendOn(RoutineTask& task, std::coroutine_handle<> h, WaitKind kind, double seconds);

private:
    struct Entry {
        std::unique_ptr<RoutineTask> task;
        uint64_t id;
    };
    struct Timer {
        Component* owner;
        std::weak_ptr<char> ownerLife;
        std::string name;
        double nextAt;
        double interval;
        std::function<void()> fn;
        bool cancelled = false;
    };
    bool due(const RoutineTask& t) const;
    void runStep(RoutineTask& t, std::coroutine_handle<> h);
    void finishIfDone(Entry& e);
    void compact();

    const GameClock& clock_;
    SceneGraph& graph_;
    std::vector<Entry> tasks_;
    std::vector<Timer> timers_;
    // While the routine stage runs, stopped entries are only marked; indices stay valid.
    bool inResume_ = false;
    uint64_t nextId_ = 1;
};

}  // namespace bm
