#pragma once
// A component with timed routines and repeating schedules. Game behaviours
// derive from this. Routines and schedules end when the object is deactivated
// or destroyed.
#include <functional>
#include <string>
#include <string_view>

#include "core/routine/routine.h"
#include "core/routine/routine_scheduler.h"
#include "core/scene/component.h"

namespace bm {

class Behaviour : public Component {
public:
    // Runs the routine up to its first wait now.
    RoutineId startRoutine(Routine routine) { return startRoutine("", std::move(routine)); }
    RoutineId startRoutine(std::string name, Routine routine);
    void stopRoutine(std::string_view name);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    bool isRoutineRunning(std::string_view name) const;

    // `fn` after `delay` scaled seconds, then every `interval` seconds (0: once).
    void invokeRepeating(std::string name, float delay, float interval, std::function<void()> fn);
    void invokeLater(std::string name, float delay, std::function<void()> fn) {
        invokeRepeating(std::move(name), delay, 0.0f, std::move(fn));
    }
    void cancelInvoke(std::string_view name);
    bool isInvoking(std::string_view name) const;
};

}  // namespace bm
