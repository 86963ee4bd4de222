/*
 * Forwards the timing calls of a behaviour to the engine's one routine scheduler, passing the
 * behaviour itself as owner. Names are therefore matched per component, and two behaviours can use
 * the same name without stopping each other.
 */
#include "core/scene/behaviour.h"

#include "core/engine/engine.h"

namespace bm {

RoutineId Behaviour::startRoutine(std::string name, Routine routine) {
    // An inactive object runs no routines, as it would be stopped at once.
    if (!gameObject().activeInHierarchy()) return {};
    return engine().routines().start(*this, std::move(name), std::move(routine));
}

void Behaviour::stopRoutine(std::string_view name) { engine().routines().stop(*this, name); }
void Behaviour::stopRoutine(RoutineId id) { engine().routines().stop(id); }
// Cancels the schedules of this behaviour too, not just its routines.
void Behaviour::stopAllRoutines() { engine().routines().stopOwnedBy(*this); }
bool Behaviour::isRoutineRunning(std::string_view name) const {
    // The scheduler takes a non-const owner but only compares its address here.
    return engine().routines().isRunning(const_cast<Behaviour&>(*this), name);
}

void Behaviour::invokeRepeating(std::string name, float delay, float interval, std::function<void()> fn) {
    engine().routines().schedule(*this, std::move(name), delay, interval, std::move(fn));
}
void Behaviour::cancelInvoke(std::string_view name) { engine().routines().cancelSchedule(*this, name); }
bool Behaviour::isInvoking(std::string_view name) const {
    return engine().routines().isScheduled(const_cast<Behaviour&>(*this), name);
}

}  // namespace bm
