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
    union {
        std::int64_t frame = 0;  // next-frame and condition waits: the frame the wait began in
        double until;            // seconds waits
        std::uint64_t routine;   // the routine awaited
    };
    WaitKind kind = WaitKind::None;
};

class RoutineHandle;
struct RoutineRecord;

// A routine: a coroutine owned by the component that starts it (Component::StartRoutine).
class Routine {
public:
    // Frames come from the engine's pool, so a routine pass streams through one block per
    // routine; what the pass reads is all the promise holds, so a plain routine's frame fills
    // one cache line. The rest of the runtime's bookkeeping is in its RoutineRecord.
    struct promise_type : detail::PooledAllocation {
        [[no_unique_address]] WaitState wait;  // the flags below go in its tail
        bool running = false;                  // being resumed right now
        bool finished = false;                 // done or stopped; freed at the frame's end
        RoutineRecord* record = nullptr;       // set when it is started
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

// The runtime's bookkeeping of a started routine, beside its frame (no routine pass reads it).
struct RoutineRecord {
    Routine::Handle handle;
    Component* owner = nullptr;
    std::uint64_t id = 0;
    // The owner's list of its unfinished routines (see Component), so stopping a component's
    // routines never scans the others.
    RoutineRecord* prevOfOwner = nullptr;
    RoutineRecord* nextOfOwner = nullptr;
    // A condition wait's condition, while it waits.
    std::unique_ptr<std::function<bool()>> condition;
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
    std::unique_ptr<std::function<bool()>> condition;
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
