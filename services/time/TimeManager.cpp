/*
 * Sends each time request out as a network exchange and brings one answer back to the main thread.
 * A request is recorded as open under its id; the exchange's completion, a failed start and the
 * per-frame time-out check may each try to claim that id, and the one that succeeds queues the
 * result. A routine started by Awake takes queued answers one at a time, raises the event and runs
 * the callback. Without Awake no answer is handed out, and without Update no request times out.
 */
#include "services/time/TimeManager.h"

#include "foundation/tuple/Tuple.h"

#include <fmt/format.h>

#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>

// Held by the component and by each completion, so a late completion still has valid state to look
// at. Each method takes the lock itself and the mutex is not recursive, so none may call another
// while holding it.
struct TimeManager::Shared {
    using Entry = Extensions::Tuple::Tuple<TimeManagerResult, Callback>;

    // Every member below is guarded by `lock`.
    std::mutex lock;
    std::deque<Entry> resultQueue;
    std::map<std::uint64_t, Callback> open;  // requests still waiting for their answer
    std::vector<std::string> logLines;       // for the engine's log, written on the main thread
    bool closed = false;

    void Open(std::uint64_t id, Callback callback) {
        std::lock_guard guard(lock);
        open.emplace(id, std::move(callback));
    }
    bool IsOpen(std::uint64_t id) {
        std::lock_guard guard(lock);
        return open.contains(id);
    }
    // Takes the request out of the open ones; empty when it was answered already (or the
    // component is gone), so every request is answered once.
    std::optional<Callback> Claim(std::uint64_t id) {
        std::lock_guard guard(lock);
        auto it = open.find(id);
        if (it == open.end())
            return std::nullopt;
        // Moved out first, because the erase destroys the stored callback.
        Callback callback = std::move(it->second);
        open.erase(it);
        return callback;
    }
    // A completion can claim its id just before Close empties the map and arrive here just after;
    // the closed check drops its answer and its log line.
    void Queue(TimeManagerResult result, Callback callback, std::string logLine = {}) {
        std::lock_guard guard(lock);
        if (closed)
            return;
        if (!logLine.empty())
            logLines.push_back(std::move(logLine));
        resultQueue.push_back(Entry(result, std::move(callback)));
    }
    std::optional<Entry> TakeOldest() {
        std::lock_guard guard(lock);
        if (resultQueue.empty())
            return std::nullopt;
        Entry entry = std::move(resultQueue.front());
        resultQueue.pop_front();
        return entry;
    }
};

TimeManager::TimeManager() : shared(std::make_shared<Shared>()) {}

TimeManager::~TimeManager() {
    Close();
}

void TimeManager::Awake() {
    alive = true;
    // The routine ends at once if it starts while `alive` is false, so the flag is set first.
    StartRoutine(StartCheckingForResults());
}

void TimeManager::Update() {
    CheckForTimeouts();
    WritePendingLogs();
}

void TimeManager::OnDestroy() {
    Close();
}

void TimeManager::RequestTime() {
    RequestTimeWithCallback({});
}

void TimeManager::RequestTimeWithCallback(Callback callback) {
    const std::uint64_t id = ++lastRequestId;
    // Opened before the exchange starts: the completion can run on the socket thread before Start
    // returns, and would then find nothing to claim.
    shared->Open(id, std::move(callback));
    try {
        socket = Engine::Net::SntpQuery::Start(
            timeServerHost, timeServerPort,
            // Runs on the socket thread; holds the shared state, never the component.
            [state = shared, id](const Engine::Net::SntpOutcome& outcome) {
                std::optional<Callback> callback = state->Claim(id);
                if (!callback)
                    return;  // timed out, or the component is gone
                switch (outcome.failure) {
                    case Engine::Net::SntpOutcome::Failure::None:
                        state->Queue(
                            TimeManagerResult(
                                true,
                                static_cast<double>(outcome.serverTime.Milliseconds()) * 0.001),
                            std::move(*callback));
                        break;
                    case Engine::Net::SntpOutcome::Failure::Setup:
                        state->Queue(LocalTime(), std::move(*callback),
                                     fmt::format("Could not get NTP time. {0}", outcome.error));
                        break;
                    case Engine::Net::SntpOutcome::Failure::Socket:
                        // To the log: standard output is the screen of the script and line forms.
                        state->Queue(LocalTime(), std::move(*callback),
                                     fmt::format("Socket Error: {0}", outcome.error));
                        break;
                }
            });
        // The completion may have run by now; the next time-out check then sees the id closed and
        // drops this entry. The deadline stays empty until the request is seen as sent.
        pending.push_back(Pending{id, std::nullopt, socket});
    } catch (const std::exception& e) {
        // Fails if the completion claimed the request before the throw, so no second answer is
        // queued.
        if (std::optional<Callback> claimed = shared->Claim(id)) {
            Engine::Log::InfoFormat("Could not get NTP time. {0}", e.what());
            shared->Queue(LocalTime(), std::move(*claimed));
        }
    }
}

TimeManagerResult TimeManager::LocalTime() {
    // The device clock counts from 1970; the offset moves it to 1900, the base of the network
    // answers. A clock at 1500 ms gives 1.5 s plus the offset.
    const double seconds = static_cast<double>(Engine::Calendar::UtcMilliseconds()) * 0.001 +
                           static_cast<double>(Engine::Net::kNtpUnixEpochOffset);
    return TimeManagerResult(false, seconds);
}

std::size_t TimeManager::QueuedResultCount() const {
    std::lock_guard guard(shared->lock);
    return shared->resultQueue.size();
}

Engine::Routine TimeManager::StartCheckingForResults() {
    while (alive) {
        co_await Engine::WaitForSeconds(kHandOffSeconds);
        // The component may have been closed during the wait.
        if (!alive)
            break;
        // The lock is released again before any handler runs, so a handler may itself request the
        // time. One entry is taken per wait: four queued answers need about one game second.
        std::optional<Shared::Entry> entry = shared->TakeOldest();
        if (!entry)
            continue;
        const TimeManagerResult result = entry->Item1();
        const Callback callback = entry->Item2();
        OnTimeRetrieved(result);
        if (callback)
            callback(result);
    }
}

void TimeManager::CheckForTimeouts() {
    if (pending.empty())
        return;
    const double now = Engine::Time::realtimeAsDouble();
    for (auto it = pending.begin(); it != pending.end();) {
        if (!shared->IsOpen(it->id)) {
            it = pending.erase(it);  // answered
            continue;
        }
        if (!it->deadline) {
            // The frame that first sees the request sent starts the clock: seen at 10.0, the
            // deadline is 11.0.
            if (it->query.RequestSent())
                it->deadline = now + kReceiveTimeoutSeconds;
            ++it;
            continue;
        }
        if (now < *it->deadline) {
            ++it;
            continue;
        }
        // Answered already unless the claim succeeds.
        if (std::optional<Callback> callback = shared->Claim(it->id)) {
            // The claim comes before the cancel, so a completion raised by cancelling finds the id
            // gone and adds no second answer.
            const std::string error = std::make_error_code(std::errc::timed_out).message();
            shared->Queue(LocalTime(), std::move(*callback), fmt::format("Socket Error: {0}", error));
            it->query.Cancel(error);
        }
        it = pending.erase(it);
    }
}

void TimeManager::WritePendingLogs() {
    std::vector<std::string> lines;
    {
        std::lock_guard guard(shared->lock);
        if (shared->logLines.empty())
            return;
        // Swapped out under the lock and written after it, so the socket thread does not wait for
        // the log.
        lines.swap(shared->logLines);
    }
    for (const std::string& line : lines)
        Engine::Log::Info(line);
}

// Runs from OnDestroy and again from the destructor; the second call finds everything empty.
void TimeManager::Close() {
    alive = false;
    // Queued answers and waiting callbacks are dropped here, on the main thread; completions
    // that still arrive find the state closed.
    std::deque<Shared::Entry> queued;
    std::map<std::uint64_t, Callback> open;
    {
        std::lock_guard guard(shared->lock);
        // Set under the same lock as the swaps, so nothing can be queued after the queue was
        // emptied. The swapped-out callbacks are destroyed when the function ends, with the lock
        // free.
        shared->closed = true;
        queued.swap(shared->resultQueue);
        open.swap(shared->open);
        shared->logLines.clear();
    }
    for (Pending& request : pending)
        request.query.Cancel("The time manager is gone");
    pending.clear();
}
