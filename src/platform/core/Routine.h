#pragma once
// Routines: C++20 coroutines a script starts; they wait scaled seconds, one frame or the end of
// the frame between steps. Take parameters by value: a reference to a temporary dangles after
// the first suspension.
#include <coroutine>
#include <exception>
#include <utility>

namespace trelm {

enum class RoutineWait { None, Seconds, NextFrame, EndOfFrame };

class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        double seconds = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        // The engine runs the first step itself, so it can attach the routine to its owner first.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    // Hands the coroutine over to the caller (the engine), which destroys it when it ends.
    Handle release() { return std::exchange(h_, {}); }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_{};
};

namespace detail {
struct RoutineAwait {
    RoutineWait kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = kind;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};
}

// Waits this many seconds of scaled game time (at least until the next frame).
inline detail::RoutineAwait waitSeconds(double seconds) { return {RoutineWait::Seconds, seconds}; }
// Waits until the next frame's resume pass.
inline detail::RoutineAwait nextFrame() { return {RoutineWait::NextFrame, 0}; }
// Waits until this frame has been drawn.
inline detail::RoutineAwait endOfFrame() { return {RoutineWait::EndOfFrame, 0}; }

}
