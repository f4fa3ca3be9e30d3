// Routines: starting, resuming at the frame's routine passes, stopping and freeing them.
#include "platform/engine/Runtime.h"

#include "platform/engine/Log.h"

namespace Engine {

namespace {
bool Ready(const WaitState& w, const Runtime::Clock& c) {
    switch (w.kind) {
        case WaitKind::None:
            return true;
        case WaitKind::NextFrame:
            return c.frameCount > w.frame;
        case WaitKind::GameSeconds:
            return c.time >= w.until;
        case WaitKind::RealSeconds:
            return c.unscaledTime >= w.until;
        case WaitKind::Until:
            return c.frameCount > w.frame && w.condition && *w.condition && (*w.condition)();
        case WaitKind::Routine:
            return !Runtime::Current().RoutineRunning(w.routine);
        default:
            return false;
    }
}
}  // namespace

void Runtime::ResumeRoutines(RoutinePass pass) {
    // Routines started during the pass wait for the next one.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Routine::Handle h = routines_[i];
        Routine::promise_type& p = h.promise();
        if (p.finished || p.running)
            continue;
        const WaitKind kind = p.wait.kind;
        bool ready;
        if (pass == RoutinePass::Frame)
            ready = kind == WaitKind::NextFrame ? clock.frameCount > p.wait.frame
                                                : Ready(p.wait, clock);
        else
            ready = kind ==
                    (pass == RoutinePass::FixedStep ? WaitKind::FixedStep : WaitKind::EndOfFrame);
        if (ready)
            Resume(h);
    }
}

inline void Runtime::Resume(Routine::Handle h) {
    Routine::promise_type& p = h.promise();
    WaitState& wait = p.wait;
    if (wait.kind == WaitKind::FixedStep)
        --waitingFixed;
    else if (wait.kind == WaitKind::EndOfFrame)
        --waitingEndOfFrame;
    wait.kind = WaitKind::None;
    if (wait.condition)
        wait.condition.reset();
    p.running = true;
    h.resume();
    p.running = false;
    if (h.done())
        Finish(h);
}

// Marks a routine finished and takes it off its owner's list; it is freed at the frame's end.
void Runtime::Finish(Routine::Handle h) {
    Routine::promise_type& p = h.promise();
    if (p.finished)
        return;
    p.finished = true;
    routinesFinished_ = true;
    if (p.prevOfOwner)
        p.prevOfOwner.promise().nextOfOwner = p.nextOfOwner;
    else if (p.owner != nullptr && p.owner->firstRoutine_ == h)
        p.owner->firstRoutine_ = p.nextOfOwner;
    if (p.nextOfOwner)
        p.nextOfOwner.promise().prevOfOwner = p.prevOfOwner;
    p.prevOfOwner = p.nextOfOwner = {};
}

void Runtime::CompactRoutines() {
    if (!routinesFinished_)
        return;
    routinesFinished_ = false;
    std::erase_if(routines_, [this](Routine::Handle h) {
        Routine::promise_type& p = h.promise();
        if (!p.finished || p.running)
            return false;
        const WaitKind kind = p.wait.kind;
        if (kind == WaitKind::FixedStep)
            --waitingFixed;
        if (kind == WaitKind::EndOfFrame)
            --waitingEndOfFrame;
        routineById_.erase(p.id);
        h.destroy();
        return true;
    });
}

RoutineHandle Runtime::StartRoutine(Component* owner, Routine routine) {
    return StartRoutine(owner, routine.Release());
}

RoutineHandle Runtime::StartRoutine(Component* owner, Routine::Handle handle) {
    if (!handle)
        return {};
    if (owner == nullptr || owner->destroyed_ || !owner->gameObject().activeInHierarchy()) {
        Log::WarningFormat("Routine couldn't be started because the game object '{0}' is inactive!",
                           owner != nullptr ? owner->name() : std::string("null"));
        handle.destroy();
        return {};
    }
    Routine::promise_type& p = handle.promise();
    p.owner = owner;
    p.id = nextRoutineId_++;
    p.nextOfOwner = owner->firstRoutine_;
    if (owner->firstRoutine_)
        owner->firstRoutine_.promise().prevOfOwner = handle;
    owner->firstRoutine_ = handle;
    routines_.push_back(handle);
    routineById_.emplace(p.id, handle);
    const std::uint64_t id = p.id;
    Resume(handle);
    return RoutineHandle(id);
}

void Runtime::StopRoutine(std::uint64_t id) {
    if (auto it = routineById_.find(id); it != routineById_.end())
        Finish(it->second);
}

void Runtime::StopRoutines(Component* owner) {
    while (owner->firstRoutine_)
        Finish(owner->firstRoutine_);
}

bool Runtime::RoutineRunning(std::uint64_t id) const {
    auto it = routineById_.find(id);
    return it != routineById_.end() && !it->second.promise().finished;
}

}  // namespace Engine
