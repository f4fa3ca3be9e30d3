#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/BlockPool.h"

namespace Engine {

class Component;

enum class WaitKind : std::uint8_t {
    None,         // ready at once (just started)
    NextFrame,    // the next frame's routine pass
    GameSeconds,  // scaled game time reaches `until`
    RealSeconds,  // unscaled time reaches `until`
    EndOfFrame,   // after this frame's late hooks
    FixedStep,    // after the next fixed step
    Until,        // a condition holds (checked once a frame)
    Routine,      // another routine has finished
};

struct WaitState {
    std::int64_t frame = 0;  // the frame the wait began in
    union {
        double until = 0;       // seconds waits
        std::uint64_t routine;  // the routine awaited
    };
    // Out of line: few waits carry one, and the wait sits in every frame a pass reads.
    std::unique_ptr<std::function<bool()>> condition;
    WaitKind kind = WaitKind::None;
};

class RoutineHandle;

// A routine: a coroutine owned by the component that starts it (Component::StartRoutine).
class Routine {
public:
    // The runtime's bookkeeping lives in the frame itself, and frames come from the engine's
    // pool, so a routine pass streams through one block per routine.
    struct promise_type : detail::PooledAllocation {
        // What a routine pass reads comes first, in the frame's first line.
        [[no_unique_address]] WaitState wait;  // the flags below go in its tail
        bool running = false;                  // being resumed right now
        bool finished = false;                 // done or stopped; freed at the frame's end
        Component* owner = nullptr;
        std::uint64_t id = 0;
        // The owner's list of its unfinished routines (see Component), so stopping a
        // component's routines never scans the others.
        std::coroutine_handle<promise_type> prevOfOwner;
        std::coroutine_handle<promise_type> nextOfOwner;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_)
                handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_)
            handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine inside another one starts it under the same owner and waits for it.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<promise_type> waiting);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// Identifies a started routine; awaitable (waits until it has finished).
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t Id() const { return id_; }
    bool Running() const;
    explicit operator bool() const { return id_ != 0; }
    bool operator==(const RoutineHandle&) const = default;

    bool await_ready() const noexcept { return !Running(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> waiting) const;
    void await_resume() const noexcept {}

private:
    std::uint64_t id_ = 0;
};

namespace detail {
// The running engine's frame count (set by the runtime), so the commonest wait is inline.
inline const std::int64_t* currentFrame = nullptr;

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
        WaitState& w = h.promise().wait;
        w.kind = WaitKind::NextFrame;
        w.frame = *currentFrame;
    }
    void await_resume() const noexcept {}
};

struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};
}  // namespace detail

// Scaled game seconds: stands still while the time scale is 0.
detail::WaitAwaiter WaitForSeconds(double seconds);
// Unscaled seconds of the clock.
detail::WaitAwaiter WaitForSecondsRealtime(double seconds);
inline detail::NextFrameAwaiter NextFrame() {
    return {};
}
detail::WaitAwaiter EndOfFrame();
detail::WaitAwaiter NextFixedStep();
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
detail::WaitAwaiter WaitWhile(std::function<bool()> condition);

}  // namespace Engine
