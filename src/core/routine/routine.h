#pragma once
// Timed routines as C++20 coroutines:
//
//   Routine Die() { frozen = true; co_await wait(5.0f); reload(); }
//   startRoutine(Die());
//
// A routine is created suspended; starting it (Behaviour::startRoutine) runs it
// up to its first wait inside the caller. The scheduler resumes it at the
// routine stage of the first later frame whose clock has passed the wait.
// A routine may co_await another Routine: it goes on once that one ends.
#include <coroutine>
#include <exception>
#include <utility>

namespace bm {

class RoutineScheduler;
struct RoutineTask;

class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle handle() const { return handle_; }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as part of the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        handle_.promise().task = parent.promise().task;
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() {
        if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

enum class WaitKind { None, Scaled, Realtime, Frame };

// A pending wait; the scheduler reads it back from the task.
struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Scaled seconds: stands still while the time scale is 0.
inline WaitAwaiter wait(float seconds) { return {WaitKind::Scaled, seconds}; }
// Seconds of the unscaled clock.
inline WaitAwaiter waitRealtime(float seconds) { return {WaitKind::Realtime, seconds}; }
// Until the routine stage of the next frame.
inline WaitAwaiter nextFrame() { return {WaitKind::Frame, 0.0}; }

}  // namespace bm
