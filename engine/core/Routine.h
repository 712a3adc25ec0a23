#pragma once
// Timed routines: C++20 coroutines owned by a component. A routine waits in
// game time (so a time scale of 0 holds it) on the fixed clock, for the next
// fixed step, for the next frame, or until a condition holds. Starting one runs it at once up to its first wait.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>

namespace eng {

enum class WaitKind { None, Time, NextFrame, Until };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        int64_t wakeAt = 0;              // game microseconds, for Time
        uint64_t suspendedFrame = 0;     // for NextFrame / Until
        std::function<bool()> condition; // for Until
        const int64_t* now = nullptr;    // the owning world's game clock
        const uint64_t* frame = nullptr;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { if (handle_) handle_.destroy(); }

    Handle release() { auto h = handle_; handle_ = {}; return h; }

private:
    Handle handle_{};
};

// co_await WaitSeconds{1.0}; infinity never resumes.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.wait = WaitKind::Time;
        if (!(seconds < 9.0e12)) {
            p.wakeAt = std::numeric_limits<int64_t>::max();
        } else {
            double micros = seconds * 1e6;
            p.wakeAt = *p.now + (micros > 0 ? static_cast<int64_t>(micros + 0.5) : 0);
        }
    }
    void await_resume() const noexcept {}
};

// co_await NextFixedStep{}; resumes right before the next fixed step: a wait of no time on
// the fixed clock, for routines that move what the physics meets one step at a time.
struct NextFixedStep : WaitSeconds {
    NextFixedStep() : WaitSeconds{0} {}
};

// co_await NextFrame{};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.wait = WaitKind::NextFrame;
        p.suspendedFrame = *p.frame;
    }
    void await_resume() const noexcept {}
};

// co_await WaitUntil{[&]{ return op->isDone; }}; checked once per frame.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) {
        auto& p = h.promise();
        p.wait = WaitKind::Until;
        p.suspendedFrame = *p.frame;
        p.condition = std::move(condition);
    }
    void await_resume() const noexcept {}
};

}  // namespace eng
