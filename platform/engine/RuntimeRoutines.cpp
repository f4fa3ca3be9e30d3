// Routines: starting, resuming at the frame's routine passes, stopping and freeing them.
#include "platform/engine/Runtime.h"

#include "platform/engine/Log.h"

namespace Engine {

namespace {
bool ReadyOnFrame(const WaitState& w, const Runtime::Clock& c) {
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
            return c.frameCount > w.frame && w.condition && w.condition();
        case WaitKind::Routine:
            return !Runtime::Current().RoutineRunning(w.routine);
        default:
            return false;
    }
}
bool ReadyOnFixed(const WaitState& w, const Runtime::Clock&) {
    return w.kind == WaitKind::FixedStep;
}
bool ReadyAtEnd(const WaitState& w, const Runtime::Clock&) {
    return w.kind == WaitKind::EndOfFrame;
}
}  // namespace

void Runtime::ResumeRoutines(RoutinePass pass) {
    auto* ready = pass == RoutinePass::FixedStep    ? &ReadyOnFixed
                  : pass == RoutinePass::EndOfFrame ? &ReadyAtEnd
                                                    : &ReadyOnFrame;
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineRecord& r = *routines_[i];
        if (r.finished || r.running)
            continue;
        if (r.ownerAlive.expired()) {
            r.finished = true;
            routinesFinished_ = true;
            continue;
        }
        if (ready(r.handle.promise().wait, clock))
            Resume(r);
    }
}

void Runtime::Resume(RoutineRecord& record) {
    WaitState& wait = record.handle.promise().wait;
    if (wait.kind == WaitKind::FixedStep)
        --waitingFixed;
    if (wait.kind == WaitKind::EndOfFrame)
        --waitingEndOfFrame;
    wait.kind = WaitKind::None;
    wait.condition = nullptr;
    record.running = true;
    record.handle.resume();
    record.running = false;
    if (record.handle.done()) {
        record.finished = true;
        routinesFinished_ = true;
    }
}

void Runtime::CompactRoutines() {
    if (!routinesFinished_)
        return;
    routinesFinished_ = false;
    std::erase_if(routines_, [this](const std::unique_ptr<RoutineRecord>& r) {
        if (!r->finished || r->running)
            return false;
        const WaitKind kind = r->handle.promise().wait.kind;
        if (kind == WaitKind::FixedStep)
            --waitingFixed;
        if (kind == WaitKind::EndOfFrame)
            --waitingEndOfFrame;
        r->handle.destroy();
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
    handle.promise().owner = owner;
    auto record = std::make_unique<RoutineRecord>();
    record->id = nextRoutineId_++;
    record->owner = owner;
    record->ownerAlive = owner->LifeToken();
    record->handle = handle;
    RoutineRecord& ref = *record;
    routines_.push_back(std::move(record));
    Resume(ref);
    return RoutineHandle(ref.id);
}

void Runtime::StopRoutine(std::uint64_t id) {
    for (auto& r : routines_)
        if (r->id == id)
            r->finished = routinesFinished_ = true;
}

void Runtime::StopRoutines(Component* owner) {
    for (auto& r : routines_)
        if (r->owner == owner)
            r->finished = routinesFinished_ = true;
}

bool Runtime::RoutineRunning(std::uint64_t id) const {
    for (const auto& r : routines_)
        if (r->id == id)
            return !r->finished && !r->ownerAlive.expired();
    return false;
}

}  // namespace Engine
