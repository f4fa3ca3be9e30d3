/*
 * Checks that an observed value notifies its handlers after a real change and stays quiet when the
 * same value is set again or when it is stored silently. Handlers take no argument and read the
 * value back from the object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/observed/ObservedValue.h"

namespace {

using Extensions::ObservedValue::ObservedValue;

TEST(ObservedValueTest, RaisesOnceAfterAChangeAndNotForTheSameValue) {
    ObservedValue<std::string> language("en");
    std::vector<std::string> seen;
    language.OnValueChanged.Add([&] { seen.push_back(language.Value()); });

    language.SetValue("en");
    EXPECT_TRUE(seen.empty());
    language.SetValue("es");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "es");  // the handler reads the new value
}

TEST(ObservedValueTest, SetSilentlyNeverRaises) {
    ObservedValue<int> seconds(10);
    int raised = 0;
    seconds.OnValueChanged.Add([&] { ++raised; });
    seconds.SetSilently(9);
    EXPECT_EQ(seconds.Value(), 9);
    EXPECT_EQ(raised, 0);
    // The silent store already made 9 the current value, so this call counts as no change.
    seconds.SetValue(9);
    EXPECT_EQ(raised, 0);
}

TEST(ObservedValueTest, AssignmentWithoutHandlersJustStores) {
    ObservedValue<int> value(1);
    value.SetValue(2);
    EXPECT_EQ(value.Value(), 2);
}

}  // namespace
