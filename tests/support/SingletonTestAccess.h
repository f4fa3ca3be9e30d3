#pragma once

#include "foundation/Singleton.h"

// Tests run many engine lifetimes in one process; each ends by destroying the persistent
// managers, which shuts their accessors down for good. Reset them between cases.
class SingletonTestAccess {
public:
    template <typename T>
    static void Reset() {
        Singleton<T>::ResetState();
    }
    // Every manager class whose accessor has been used so far.
    static void ResetAll() { SingletonRegistry::ResetAll(); }
    template <typename T>
    static bool IsShutDown() {
        return Singleton<T>::applicationIsQuitting;
    }
};
