/*
 * Refills named counters in real time and carries them across restarts. Awake loads the stored
 * values, credits the time since the stored stamp and starts a ticking routine that lowers the
 * countdowns and hands out units. Every savingInterval ticks a time server is queried; the reply
 * arrives on a socket thread, which just leaves a flag or a log line in the locked Shared state,
 * and the next tick or Update picks it up. Values and stamp are written together, as the credit at
 * the next start is counted from that stamp onto those values.
 */
#include "game/rewards/RealtimeResourceManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>
#include <mutex>
#include <set>
#include <system_error>

#include "foundation/DateTime.h"
#include "foundation/system/DateTimeExtensions.h"

// Held by shared pointer from both the component and the query callbacks, so a callback that runs
// late still finds its lock and the closed flag.
struct RealtimeResourceManager::Shared {
    // Every member below is guarded by `lock`.
    std::mutex lock;
    std::set<std::uint64_t> open;  // probes still waiting for their outcome
    // A flag rather than a count: several replies between two ticks lead to one save.
    bool answered = false;         // a reply arrived since the last tick
    std::vector<std::string> logLines;
    // Set once by Close; from then on Claim refuses every probe.
    bool closed = false;

    // Takes the probe out of the open ones; false when its outcome is in already (or the
    // component is gone), so each probe ends once.
    bool Claim(std::uint64_t id) {
        std::lock_guard guard(lock);
        // A reply on the socket thread and a timeout in CheckProbes can race for the same probe.
        // Erasing under the lock decides it: the first one gets 1, the other 0.
        return !closed && open.erase(id) == 1;
    }
};

namespace {

// A decimal 64-bit integer, spaces around it and a sign allowed; nothing else.
std::optional<std::int64_t> ParseTimestamp(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    // from_chars reads a minus sign but rejects a plus, so the plus is dropped beforehand.
    if (text.front() == '+')
        text.remove_prefix(1);
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    // Text left over, as in "12x", and a number outside the 64-bit range both count as unreadable.
    if (error != std::errc() || at != end)
        return std::nullopt;
    return value;
}

// To the log: standard output is the screen of the script and line forms.
std::string SocketError(const std::string& error) {
    return fmt::format("Socket Error: {0}", error);
}

}  // namespace

RealtimeResourceManager::RealtimeResourceManager() : shared(std::make_shared<Shared>()) {}

RealtimeResourceManager::~RealtimeResourceManager() {
    // After OnDestroy this is a second call, which finds no pending probes left and changes
    // nothing.
    Close();
}

std::int64_t RealtimeResourceManager::Now() {
    return Extensions::System::ToUnixSeconds(Extensions::DateTime::Now());
}

// The name is part of the key, so two resources with the same name would overwrite each other's
// stored values.
std::string RealtimeResourceManager::SecondsToChargeKey(const std::string& name) {
    return std::string(SAVING_KEY) + ".SecondsToCharge." + name;
}

std::string RealtimeResourceManager::CurrentValueKey(const std::string& name) {
    return std::string(SAVING_KEY) + ".CurrentValue." + name;
}

void RealtimeResourceManager::Awake() {
    alive = true;
    // Must come before the credit below, which builds on the stored values and countdowns rather
    // than on the scene's.
    LoadResources();
    const std::int64_t now = Now();
    if (Engine::StoredSettings::HasKey(TIMESTAMP_KEY)) {
        // An unreadable stamp is taken as the present, so the time away comes out as 0 and the
        // credit is the least one.
        const std::int64_t stored =
            ParseTimestamp(Engine::StoredSettings::GetString(TIMESTAMP_KEY)).value_or(now);
        lastValidTimestamp = stored;
        CreditTimeAway(ElapsedSince(stored, now));
    } else {
        // With no stamp there is no absence to measure: nothing is credited and counting begins
        // here.
        lastValidTimestamp = now;
        Engine::StoredSettings::SetString(TIMESTAMP_KEY, std::to_string(now));
    }
    Engine::SceneManager::sceneLoaded().Add(this,
                                            &RealtimeResourceManager::SceneManager_sceneLoaded);
    subscribed = true;
    StartRoutine(StartTicking());
}

void RealtimeResourceManager::Update() {
    CheckProbes();
}

void RealtimeResourceManager::OnDestroy() {
    // Removes just what Awake added, and leaves the event alone once the runtime is gone.
    if (subscribed && Engine::Runtime::Exists())
        Engine::SceneManager::sceneLoaded().Remove(
            this, &RealtimeResourceManager::SceneManager_sceneLoaded);
    subscribed = false;
    // The time of this save goes with the values: the time charged live is not credited again
    // at the next start. The settings live in memory until flushed.
    if (alive) {
        SaveAllData();
        if (!Engine::StoredSettings::Save())
            Engine::Log::Warning("RealtimeResourceManager: could not store the resources");
    }
    // Has to follow the save, because it clears `alive`, on which that save depends.
    Close();
}

// A resource with nothing stored keeps its scene values. Stored ones pass through the setters, so
// a value beyond the present maximum or interval is cut to fit.
void RealtimeResourceManager::LoadResources() {
    for (RealtimeResource& resource : resourceList) {
        const std::string seconds = SecondsToChargeKey(resource.name);
        if (Engine::StoredSettings::HasKey(seconds))
            resource.SetSecondsToCharge(Engine::StoredSettings::GetInt(seconds));
        const std::string value = CurrentValueKey(resource.name);
        if (Engine::StoredSettings::HasKey(value))
            resource.SetCurrentValue(Engine::StoredSettings::GetInt(value));
    }
}

void RealtimeResourceManager::SaveResources() {
    for (const RealtimeResource& resource : resourceList) {
        Engine::StoredSettings::SetInt(SecondsToChargeKey(resource.name), resource.secondsToCharge);
        Engine::StoredSettings::SetInt(CurrentValueKey(resource.name), resource.currentValue);
    }
}

// Writes to the settings in memory; a caller that needs them on disk has to call
// StoredSettings::Save afterwards. A new stamp without its values would lose charging time, and
// new values under an old stamp would be credited twice.
void RealtimeResourceManager::SaveAllData() {
    lastValidTimestamp = Now();
    Engine::StoredSettings::SetString(TIMESTAMP_KEY, std::to_string(lastValidTimestamp));
    SaveResources();
}

std::int64_t RealtimeResourceManager::ElapsedSince(std::int64_t stored, std::int64_t now) {
    // A stamp ahead of the clock is a clock set back; one too far behind it to subtract (a
    // damaged or hand-edited copy) is a long absence.
    if (stored >= now)
        return 0;
    std::int64_t elapsed = 0;
    if (__builtin_sub_overflow(now, stored, &elapsed))
        return std::numeric_limits<std::int64_t>::max();
    return elapsed;
}

void RealtimeResourceManager::CreditTimeAway(std::int64_t elapsed) {
    // Every start credits something, and a day at most.
    elapsed = std::clamp<std::int64_t>(elapsed, 1, kLongestCreditSeconds);
    for (RealtimeResource& resource : resourceList) {
        if (!resource.IsCurrentlyChargable()) {
            // A full resource gains nothing, and once spent from it starts with a whole interval
            // to wait.
            resource.SetSecondsToCharge(resource.chargeInterval);
            continue;
        }
        // As the ticking would have gone: the countdown held runs out first (one at 0 gives its
        // unit at the next tick), then a unit per interval; the countdown is what is left.
        const std::int64_t interval = std::max<std::int64_t>(resource.chargeInterval, 1);
        const std::int64_t first = std::max<std::int64_t>(resource.secondsToCharge, 1);
        if (elapsed < first) {
            // Too short for a unit: with 100 seconds left and 30 away, 70 remain.
            resource.SetSecondsToCharge(static_cast<std::int32_t>(first - elapsed));
            continue;
        }
        // Example: interval 300, countdown 100, value 2 of 10, 750 seconds away. The first unit
        // comes after 100 seconds, leaving 650; units = 1 + 650 / 300 = 3, so the value becomes 5,
        // and the countdown is 300 - 650 % 300 = 250.
        const std::int64_t after = elapsed - first;
        const std::int64_t units = 1 + after / interval;
        // Added and capped in 64 bits before narrowing, so a long absence at a short interval
        // cannot overflow the counter.
        resource.SetCurrentValue(static_cast<std::int32_t>(
            std::min<std::int64_t>(resource.currentValue + units, resource.chargableMaximum)));
        // Asked after the new value is set, so a resource that has just filled up gets the whole
        // interval instead of a remainder.
        resource.SetSecondsToCharge(static_cast<std::int32_t>(resource.IsCurrentlyChargable()
                                                                  ? interval - after % interval
                                                                  : resource.chargeInterval));
    }
}

Engine::Routine RealtimeResourceManager::StartTicking() {
    while (alive) {
        co_await Engine::WaitForSecondsRealtime(kTickSeconds);
        // Close may have run during the wait, and a tick after it would still change the
        // resources.
        if (!alive)
            break;
        Tick();
    }
}

void RealtimeResourceManager::Tick() {
    bool answered = false;
    {
        std::lock_guard guard(shared->lock);
        // Read and cleared in one step under the lock, so a reply that arrives afterwards is kept
        // for the next tick. The lock is released before the save, which therefore does not hold
        // up the socket thread.
        answered = std::exchange(shared->answered, false);
    }
    if (answered)
        OnTimeObtained(true, Now());
    for (RealtimeResource& resource : resourceList) {
        if (!resource.IsCurrentlyChargable())
            continue;
        // One tick counts as one second. The setter stops at 0, so a countdown already at 0 stays
        // there and gives its unit in this tick, which is why CreditTimeAway treats 0 as 1.
        resource.SetSecondsToCharge(resource.secondsToCharge - 1);
        if (resource.secondsToCharge == 0) {
            resource.SetCurrentValue(resource.currentValue + 1);
            resource.SetSecondsToCharge(resource.chargeInterval);
        }
    }
    ++ticks;
    // The first test also keeps a savingInterval of 0 out of the remainder; 0 or less means that
    // no time is requested.
    if (savingInterval > 0 && ticks % savingInterval == 0)
        RequestNetTime();
}

// The reply serves as the signal to save; the stamp written comes from Now(). Without
// useOnlyNetTime a reply saves nothing, which leaves the saves at scene loads and at destruction.
void RealtimeResourceManager::OnTimeObtained(bool isNetTime, std::int64_t /*timestamp*/) {
    if (useOnlyNetTime && isNetTime)
        SaveAllData();
}

void RealtimeResourceManager::RequestNetTime() {
    const std::uint64_t id = ++lastProbeId;
    {
        std::lock_guard guard(shared->lock);
        // Registered before the query starts, because the callback may run before Start returns
        // and its Claim would fail for an unknown probe.
        shared->open.insert(id);
    }
    try {
        // The callback captures the shared state and the id but not `this`, as the component may
        // be destroyed while the query is still running.
        socket = Engine::Net::SntpQuery::Start(
            timeServerHost, timeServerPort,
            // Runs on the socket thread: records the outcome, touches nothing else.
            [state = shared, id](const Engine::Net::SntpOutcome& outcome) {
                // A reply after the timeout or after Close ends here, so it neither triggers a
                // save nor adds to the log.
                if (!state->Claim(id))
                    return;
                switch (outcome.failure) {
                    case Engine::Net::SntpOutcome::Failure::None: {
                        std::lock_guard guard(state->lock);
                        state->answered = true;
                        break;
                    }
                    case Engine::Net::SntpOutcome::Failure::Setup: {
                        std::lock_guard guard(state->lock);
                        // Queued rather than logged here, so that the logging happens in
                        // CheckProbes, outside the socket thread.
                        state->logLines.push_back(
                            fmt::format("Could not get NTP time. {0}", outcome.error));
                        break;
                    }
                    case Engine::Net::SntpOutcome::Failure::Socket: {
                        std::lock_guard guard(state->lock);
                        state->logLines.push_back(SocketError(outcome.error));
                        break;
                    }
                }
            });
        pending.push_back(
            Pending{id, Engine::Time::realtimeAsDouble() + kReceiveTimeoutSeconds, socket});
    } catch (const std::exception& e) {
        // Takes the failed probe out of the open ones, and stays silent if the callback has
        // already reported an outcome.
        if (shared->Claim(id))
            Engine::Log::InfoFormat("Could not get NTP time. {0}", e.what());
    }
}

void RealtimeResourceManager::CheckProbes() {
    if (!pending.empty()) {
        const double now = Engine::Time::realtimeAsDouble();
        std::erase_if(pending, [&](Pending& probe) {
            // An answered probe also waits here until its deadline; its Claim then fails and the
            // entry is dropped without a message.
            if (now < probe.deadline)
                return false;
            if (shared->Claim(probe.id)) {
                const std::string error = std::make_error_code(std::errc::timed_out).message();
                Engine::Log::Info(SocketError(error));
                // The probe is claimed by now, so an outcome that the cancelling itself might
                // report is ignored.
                probe.query.Cancel(error);
            }
            return true;
        });
    }
    std::vector<std::string> lines;
    {
        std::lock_guard guard(shared->lock);
        // Swapped out under the lock and logged after it, which keeps the socket thread from
        // waiting on the log.
        lines.swap(shared->logLines);
    }
    for (const std::string& line : lines)
        Engine::Log::Info(line);
}

void RealtimeResourceManager::SceneManager_sceneLoaded(const Engine::Scene& /*scene*/) {
    SaveAllData();
    if (!Engine::StoredSettings::Save())
        Engine::Log::Warning("RealtimeResourceManager: could not store the resources");
}

void RealtimeResourceManager::Close() {
    alive = false;
    {
        std::lock_guard guard(shared->lock);
        // Set before the queries are cancelled, so their callbacks find the state closed. The lock
        // is released first as well: a callback run from within Cancel would otherwise block on
        // this mutex, which is not recursive.
        shared->closed = true;
        shared->open.clear();
        shared->logLines.clear();
    }
    for (Pending& probe : pending)
        probe.query.Cancel("The resource manager is gone");
    pending.clear();
}

// The first match wins, and null means no such resource. The pointer leads into resourceList, so
// it must not be kept across a change to that list.
RealtimeResource* RealtimeResourceManager::GetResource(const std::string& name) {
    for (RealtimeResource& resource : resourceList)
        if (resource.name == name)
            return &resource;
    return nullptr;
}

// Gives -1 for an unknown name, which a value kept by the setter cannot be, as that stays at 0 or
// above.
std::int32_t RealtimeResourceManager::GetCurrentValue(const std::string& name) {
    const RealtimeResource* resource = GetResource(name);
    return resource != nullptr ? resource->currentValue : -1;
}

std::int32_t RealtimeResourceManager::GetChargingTimeSeconds(const std::string& name) {
    const RealtimeResource* resource = GetResource(name);
    return resource != nullptr ? resource->secondsToCharge : -1;
}

// Empty for an unknown name as well as for a full resource, which has no countdown running. 125
// seconds read "2:05".
std::string RealtimeResourceManager::GetChargingTimeText(const std::string& name) {
    const RealtimeResource* resource = GetResource(name);
    if (resource == nullptr || !resource->IsCurrentlyChargable())
        return "";
    const std::int32_t seconds = resource->secondsToCharge;
    return fmt::format("{0}:{1:02}", seconds / 60 % 60, seconds % 60);
}
