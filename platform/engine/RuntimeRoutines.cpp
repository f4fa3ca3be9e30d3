// Routines: starting, resuming at the frame's routine passes, stopping and freeing them.
#include "platform/engine/Runtime.h"

#include "platform/engine/Log.h"

namespace Engine {

namespace {
// Tells whether a wait is over. Fixed-step and end-of-frame waits end in the default branch,
// because ResumeRoutines matches those to their pass by kind.
bool Ready(const Routine::promise_type& p, const Runtime::Clock& c) {
    const WaitState& w = p.wait;
    switch (w.kind) {
        case WaitKind::None:
            return true;
        case WaitKind::NextFrame:
            return c.frameCount > w.frame;
        case WaitKind::GameSeconds:
            return c.time >= w.until;
        case WaitKind::RealSeconds:
            return c.unscaledTime >= w.until;
        case WaitKind::Until: {
            // The condition is first asked in the frame after the wait began.
            if (c.frameCount <= w.frame || p.record == nullptr)
                return false;
            const auto& condition = p.record->condition;
            return condition && *condition && (*condition)();
        }
        case WaitKind::Routine:
            // An id no longer in the map counts as not running, so waiting on a routine already
            // freed ends at once.
            return !Runtime::Current().RoutineRunning(w.routine);
        default:
            return false;
    }
}
}  // namespace

void Runtime::ResumeRoutines(RoutinePass pass) {
    // Routines started during the pass wait for the next one.
    const std::size_t n = routines_.size();
    // Resuming may append to routines_ and move its storage, hence the index and the copied
    // handle. A routine waiting on one earlier in the list can go on in the same pass; waiting on
    // a later one costs another frame.
    for (std::size_t i = 0; i < n; ++i) {
        Routine::Handle h = routines_[i];
        Routine::promise_type& p = h.promise();
        if (p.finished || p.running)
            continue;
        const WaitKind kind = p.wait.kind;
        bool ready;
        // The same test as in Ready, made here to spare the call: a wait begun in frame 7 ends in
        // frame 8.
        if (pass == RoutinePass::Frame)
            ready = kind == WaitKind::NextFrame ? clock.frameCount > p.wait.frame : Ready(p, clock);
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
    // The counters let Tick skip passes nobody waits for, so an ending wait has to be taken off
    // them.
    if (wait.kind == WaitKind::FixedStep)
        --waitingFixed;
    else if (wait.kind == WaitKind::EndOfFrame)
        --waitingEndOfFrame;
    else if (wait.kind == WaitKind::Until && p.record != nullptr)
        p.record->condition.reset();
    // Cleared before resuming, because the body sets its next wait while it runs. The running flag
    // keeps a nested pass from resuming the routine again and CompactRoutines from freeing it.
    wait.kind = WaitKind::None;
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
    // Unlinks the record from the owner's doubly linked list; the first entry has no predecessor,
    // so the owner's head pointer moves on instead.
    RoutineRecord& r = *p.record;
    if (r.prevOfOwner != nullptr)
        r.prevOfOwner->nextOfOwner = r.nextOfOwner;
    else if (r.owner != nullptr && r.owner->firstRoutine_ == &r)
        r.owner->firstRoutine_ = r.nextOfOwner;
    if (r.nextOfOwner != nullptr)
        r.nextOfOwner->prevOfOwner = r.prevOfOwner;
    r.prevOfOwner = r.nextOfOwner = nullptr;
}

// Frees finished routines outside the resume passes, which rely on routines_ not shrinking under
// them.
void Runtime::CompactRoutines() {
    if (!routinesFinished_)
        return;
    routinesFinished_ = false;
    std::erase_if(routines_, [this](Routine::Handle h) {
        Routine::promise_type& p = h.promise();
        if (!p.finished || p.running)
            return false;
        const WaitKind kind = p.wait.kind;
        // A routine stopped during its wait never went through Resume, so its wait is still
        // counted and is taken off here.
        if (kind == WaitKind::FixedStep)
            --waitingFixed;
        if (kind == WaitKind::EndOfFrame)
            --waitingEndOfFrame;
        // The condition goes last, as it did when it lived in the frame.
        auto condition = std::move(p.record->condition);
        routineById_.erase(p.record->id);
        h.destroy();
        return true;
    });
}

RoutineHandle Runtime::StartRoutine(Component* owner, Routine routine) {
    return StartRoutine(owner, routine.Release());
}

// Takes over the handle: a refused routine has its frame destroyed here, and the caller gets an
// empty RoutineHandle.
RoutineHandle Runtime::StartRoutine(Component* owner, Routine::Handle handle) {
    if (!handle)
        return {};
    if (owner == nullptr || owner->destroyed_ || !owner->gameObject().activeInHierarchy()) {
        Log::WarningFormat("Routine couldn't be started because the game object '{0}' is inactive!",
                           owner != nullptr ? owner->name() : std::string("null"));
        handle.destroy();
        return {};
    }
    const std::uint64_t id = nextRoutineId_++;
    // The promise and the owner's list keep this record's address, so routineById_ must be a map
    // whose elements stay in place as it grows.
    RoutineRecord& r = routineById_[id];
    r.handle = handle;
    r.owner = owner;
    r.id = id;
    r.nextOfOwner = owner->firstRoutine_;
    if (owner->firstRoutine_ != nullptr)
        owner->firstRoutine_->prevOfOwner = &r;
    owner->firstRoutine_ = &r;
    handle.promise().record = &r;
    routines_.push_back(handle);
    // The body runs up to its first wait before this returns, so the routine may already be
    // finished when the caller gets its id.
    Resume(handle);
    return RoutineHandle(id);
}

// Only marks the routine finished; the frame is freed later, so a routine may stop itself. Unknown
// ids are ignored.
void Runtime::StopRoutine(std::uint64_t id) {
    if (auto it = routineById_.find(id); it != routineById_.end())
        Finish(it->second.handle);
}

void Runtime::StopRoutines(Component* owner) {
    // Finish takes the head off the list, which is what brings this loop to its end.
    while (owner->firstRoutine_ != nullptr)
        Finish(owner->firstRoutine_->handle);
}

bool Runtime::RoutineRunning(std::uint64_t id) const {
    auto it = routineById_.find(id);
    return it != routineById_.end() && !it->second.handle.promise().finished;
}

}  // namespace Engine
