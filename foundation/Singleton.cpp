/*
 * Keeps one process-wide list of reset functions behind a mutex, each function at most once, and
 * runs them in order of registration.
 */
#include "foundation/Singleton.h"

#include <algorithm>

namespace {

std::mutex& RegistryLock() {
    static std::mutex lock;
    return lock;
}

std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}

}  // namespace

void SingletonRegistry::Add(void (*reset)()) {
    std::lock_guard<std::mutex> lock(RegistryLock());
    auto& resets = Resets();
    if (std::find(resets.begin(), resets.end(), reset) == resets.end())
        resets.push_back(reset);
}

void SingletonRegistry::ResetAll() {
    std::vector<void (*)()> resets;
    {
        // Copied so the resets run unlocked; one that called Add would otherwise block on this
        // non-recursive mutex.
        std::lock_guard<std::mutex> lock(RegistryLock());
        resets = Resets();
    }
    for (auto reset : resets)
        reset();
}
