/*
 * Checks that an event holds a receiver's method once, so adding it twice still gives one call per
 * raise.
 */
#include <gtest/gtest.h>

#include "platform/engine/Event.h"

namespace {

struct Receiver : Engine::Trackable {
    int calls = 0;
    void OnValue(int) { ++calls; }
};

TEST(EventTest, RemoveThenAddNeverDoubles) {
    Engine::Event<int> e;
    Receiver r;
    e.Add(&r, &Receiver::OnValue);
    e.Remove(&r, &Receiver::OnValue);
    e.Add(&r, &Receiver::OnValue);
    e.Add(&r, &Receiver::OnValue);
    e.Invoke(1);
    EXPECT_EQ(r.calls, 1);
}

}  // namespace
