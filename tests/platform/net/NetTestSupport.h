#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace NetTest {

// Polls until `done` holds or the limit passes. Sockets need real time to move bytes, so
// the loop waits a millisecond between rounds; the limit only bounds a failing test.
inline bool PumpUntil(const std::function<bool()>& done, const std::function<void()>& poll,
                      std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
        poll();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Polls for a short while, for checks that something does not arrive.
inline void PumpFor(const std::function<void()>& poll, std::chrono::milliseconds span) {
    PumpUntil([] { return false; }, poll, span);
}

}  // namespace NetTest
