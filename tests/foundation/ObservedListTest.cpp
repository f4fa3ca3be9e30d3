/*
 * Checks the change notifications of an observed list and an observed dictionary, together with
 * the queries they answer. Both fixtures subscribe a handler in SetUp that appends each change
 * record to a vector, so a test changes the container and then compares the newest record, or the
 * number of records, with what it expects. The two event tests use lists of their own and look at
 * the subscription side instead: handlers removed by id, handlers removed by object and member
 * function, and subscription from several threads while the list is raising.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <ranges>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/Exceptions.h"
#include "foundation/observed/ObservedDictionary.h"
#include "foundation/observed/ObservedList.h"

namespace {

using namespace Extensions::ObservedList;

// Copies the span into a vector because std::span has no operator==, while vectors compare element
// by element. T is deduced, so the argument must already be a std::span<const T>.
template <typename T>
std::vector<T> Items(std::span<const T> items) {
    return {items.begin(), items.end()};
}

class ObservedListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Subscribed before the test body runs, so records holds the changes from the first one on
        // and its size can be compared with the number of mutations.
        list.OnListChanged.Add(
            [this](ObservedList<std::string>::ChangesPtr c) { records.push_back(std::move(c)); });
    }

    void ExpectLast(ListChangeType type, std::vector<std::string> added,
                    std::vector<std::string> removed) {
        // ASSERT_FALSE returns from this helper only, not from the calling test. It is needed
        // because back() on an empty vector is undefined.
        ASSERT_FALSE(records.empty());
        const auto& last = *records.back();
        EXPECT_EQ(last.ChangeType(), type);
        EXPECT_EQ(Items(last.AddedItems()), added);
        EXPECT_EQ(Items(last.RemovedItems()), removed);
    }

    ObservedList<std::string> list;
    std::vector<ObservedList<std::string>::ChangesPtr> records;
};

TEST_F(ObservedListTest, EachChangeIsRecordedAfterItIsMade) {
    // A count this test never reaches, so the check below would fail if the handler did not run.
    std::size_t countSeen = 99;
    // Reads the list from inside the notification. Seeing 1 after the first Add shows that the
    // item is stored before the event is raised.
    list.OnListChanged.Add([&](auto) { countSeen = static_cast<std::size_t>(list.Count()); });
    list.Add("a");
    EXPECT_EQ(countSeen, 1u);
    ExpectLast(ListChangeType::Insertion, {"a"}, {});
    list.Insert(0, "b");
    ExpectLast(ListChangeType::Insertion, {"b"}, {});
    // The list is now b, a, so index 1 holds "a". A replacement is one Change record carrying both
    // the new and the old item, not a deletion followed by an insertion.
    list.Set(1, "c");
    ExpectLast(ListChangeType::Change, {"c"}, {"a"});
    list.RemoveAt(0);
    ExpectLast(ListChangeType::Deletion, {}, {"b"});
    list.Add("d");
    EXPECT_TRUE(list.Remove("d"));
    ExpectLast(ListChangeType::Deletion, {}, {"d"});
    EXPECT_EQ(list.ToArray(), std::vector<std::string>{"c"});
    // Add, Insert, Set, RemoveAt, Add and Remove make six mutations with one record each.
    EXPECT_EQ(records.size(), 6u);
}

TEST_F(ObservedListTest, NoChangeNoRecord) {
    list.Add("a");
    // Drops the record of the preparing Add, so anything found at the end comes from the two calls
    // that change nothing.
    records.clear();
    list.Set(0, "a");  // the value already stored
    EXPECT_FALSE(list.Remove("zzz"));
    EXPECT_TRUE(records.empty());
}

// Unlike a Set to the stored value, Clear raises even when there was nothing to remove. A handler
// therefore cannot assume that a Deletion record holds at least one item.
TEST_F(ObservedListTest, ClearRecordsTheFormerItemsAlsoWhenEmpty) {
    list.Clear();
    ExpectLast(ListChangeType::Deletion, {}, {});
    list.AddRange({"x", "y"});
    list.Clear();
    ExpectLast(ListChangeType::Deletion, {}, {"x", "y"});
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(ObservedListTest, AddRangeRecordsWhatItAdded) {
    list.Add("a");
    // A one-shot sequence: read twice, it would record nothing.
    std::istringstream words("b c");
    list.AddRange(std::views::istream<std::string>(words));
    ExpectLast(ListChangeType::Insertion, {"b", "c"}, {});
    // The list itself: what it held before the call.
    list.AddRange(list);
    // The list grows from three items to six while the record names just the three appended.
    // Reading the list's own storage while appending to it could invalidate the iterators, so the
    // items have to be captured first.
    ExpectLast(ListChangeType::Insertion, {"a", "b", "c"}, {});
    EXPECT_EQ(list.Count(), 6);
}

TEST_F(ObservedListTest, RecordsKeepTheirItems) {
    list.Add("a");
    // Copies the pointer, not the record. The copy stays valid when later changes append to
    // records and make the vector reallocate.
    const auto kept = records.back();
    list.Set(0, "b");
    list.Clear();
    EXPECT_EQ(Items(kept->AddedItems()), std::vector<std::string>{"a"});
    EXPECT_TRUE(kept->RemovedItems().empty());
    // Checked at compile time: the items of a record are const, so one handler cannot alter what
    // another one reads.
    static_assert(std::is_const_v<std::remove_reference_t<decltype(kept->AddedItems()[0])>>);
}

TEST_F(ObservedListTest, ForwardedQueriesAndIndexChecks) {
    ObservedList<int> numbers{4, 5, 6};
    EXPECT_EQ(numbers.Count(), 3);
    EXPECT_FALSE(numbers.IsReadOnly());
    EXPECT_TRUE(numbers.Contains(5));
    EXPECT_EQ(numbers.IndexOf(6), 2);
    EXPECT_EQ(numbers.IndexOf(7), -1);
    EXPECT_EQ(numbers[1], 5);
    std::vector<int> target(5, 0);
    // Fills slots 1 to 3 and leaves slots 0 and 4 untouched.
    numbers.CopyTo(target, 1);
    EXPECT_EQ(target, (std::vector<int>{0, 4, 5, 6, 0}));
    // From index 3 only two slots are left for three items.
    EXPECT_THROW(numbers.CopyTo(target, 3), Extensions::ArgumentException);
    EXPECT_THROW(numbers[3], Extensions::ArgumentOutOfRangeException);
    EXPECT_THROW(numbers.Set(-1, 0), Extensions::ArgumentOutOfRangeException);
    // Insert accepts an index from 0 up to and including Count, so 4 fails on three items while 3
    // works further down. Reading, Set and RemoveAt need an existing item and stop at Count - 1.
    EXPECT_THROW(numbers.Insert(4, 0), Extensions::ArgumentOutOfRangeException);
    EXPECT_THROW(numbers.RemoveAt(3), Extensions::ArgumentOutOfRangeException);
    EXPECT_THROW(ObservedList<int>(-1), Extensions::ArgumentOutOfRangeException);
    numbers.Insert(3, 7);  // at the end
    int sum = 0;
    for (int n : numbers)
        sum += n;
    // 4 + 5 + 6 + 7, so the loop also visits the item inserted at the end.
    EXPECT_EQ(sum, 22);
    EXPECT_EQ(ObservedList<int>(std::vector<int>{1, 2}).Count(), 2);
}

// Only the event is shared between the threads; the items are changed by the main thread alone.
// How many calls land depends on timing, so the test checks nothing about that number except that
// it stops growing once the handlers are gone.
TEST(ObservedListEventTest, SubscriptionFromOtherThreads) {
    ObservedList<int> list;
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                // Each thread removes exactly the handler it added, using the id that Add
                // returned, so the subscriber count must come back to zero after the joins.
                const auto id = list.OnListChanged.Add([&](auto) { ++calls; });
                list.OnListChanged.Remove(id);
            }
        });
    for (int i = 0; i < 200; ++i)
        list.Add(i);  // raised while others subscribe
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(list.OnListChanged.Count(), 0u);
    const int before = calls.load();
    list.Add(0);
    EXPECT_EQ(calls.load(), before);
}

TEST(ObservedListEventTest, MemberHandlersAreRemovedByTheSamePair) {
    struct Listener {
        int seen = 0;
        void OnChanged(ObservedList<int>::ChangesPtr) { ++seen; }
    } listener;
    ObservedList<int> list;
    list.OnListChanged.Add(&listener, &Listener::OnChanged);
    // The object and the member function together identify a handler. Registered twice, it still
    // runs once per change, and the single Remove below is enough to silence it.
    list.OnListChanged.Add(&listener, &Listener::OnChanged);  // replaces, never twice
    list.Add(1);
    EXPECT_EQ(listener.seen, 1);
    list.OnListChanged.Remove(&listener, &Listener::OnChanged);
    list.Add(2);
    EXPECT_EQ(listener.seen, 1);
}

class ObservedDictionaryTest : public ::testing::Test {
protected:
    using Dictionary = ObservedDictionary<std::string, int>;
    using Pairs = std::vector<Dictionary::Pair>;

    void SetUp() override {
        dictionary.OnDictionaryChanged.Add(
            [this](Dictionary::ChangesPtr c) { records.push_back(std::move(c)); });
    }

    // Same contract as the list helper, with key and value pairs as items. The order of the pairs
    // matters, because vectors are compared.
    void ExpectLast(DictionaryChangeType type, Pairs added, Pairs removed) {
        ASSERT_FALSE(records.empty());
        const auto& last = *records.back();
        EXPECT_EQ(last.ChangeType(), type);
        EXPECT_EQ(Items(last.AddedItems()), added);
        EXPECT_EQ(Items(last.RemovedItems()), removed);
    }

    Dictionary dictionary;
    std::vector<Dictionary::ChangesPtr> records;
};

TEST_F(ObservedDictionaryTest, AddRemoveAndClear) {
    dictionary.Add("one", 1);
    ExpectLast(DictionaryChangeType::Insertion, {{"one", 1}}, {});
    dictionary.Add({"two", 2});
    dictionary.Add("three", 3);
    EXPECT_TRUE(dictionary.Remove("two"));
    ExpectLast(DictionaryChangeType::Deletion, {}, {{"two", 2}});
    // Removing by pair needs both key and value to match; FailedChangesRaiseNothing covers the
    // mismatch.
    EXPECT_TRUE(dictionary.Remove(Dictionary::Pair{"one", 1}));
    ExpectLast(DictionaryChangeType::Deletion, {}, {{"one", 1}});
    dictionary.Add("two", 22);
    dictionary.Add("one", 11);
    // "one" and "two" were removed and added again, so they now come after "three". The order is
    // that of the current entries, not of the first time a key was seen.
    dictionary.Clear();  // in insertion order
    ExpectLast(DictionaryChangeType::Deletion, {}, {{"three", 3}, {"two", 22}, {"one", 11}});
    dictionary.Clear();
    ExpectLast(DictionaryChangeType::Deletion, {}, {});
}

TEST_F(ObservedDictionaryTest, FailedChangesRaiseNothing) {
    dictionary.Add("a", 1);
    records.clear();
    EXPECT_THROW(dictionary.Add("a", 2), Extensions::ArgumentException);
    EXPECT_FALSE(dictionary.Remove("b"));
    EXPECT_FALSE(dictionary.Remove(Dictionary::Pair{"a", 5}));  // key present, other value
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(dictionary["a"], 1);
    // A missing key throws instead of inserting a default value, as operator[] of std::map would.
    EXPECT_THROW(dictionary["b"], std::out_of_range);
}

// Set inserts when the key is missing and replaces when it is present, and the record type tells
// the two apart. A replacement carries the old pair as removed and the new one as added.
TEST_F(ObservedDictionaryTest, IndexerWritesAreObserved) {
    dictionary.Set("a", 1);
    ExpectLast(DictionaryChangeType::Insertion, {{"a", 1}}, {});
    dictionary.Set("b", 2);
    dictionary.Set("a", 10);
    ExpectLast(DictionaryChangeType::Change, {{"a", 10}}, {{"a", 1}});
    const auto count = records.size();
    dictionary.Set("a", 10);  // the value already stored
    EXPECT_EQ(records.size(), count);
    EXPECT_EQ(dictionary.Keys(), (std::vector<std::string>{"a", "b"}));  // place kept
    EXPECT_EQ(dictionary.Values(), (std::vector<int>{10, 2}));
}

TEST_F(ObservedDictionaryTest, ForwardedQueries) {
    dictionary.Add("x", 1);
    dictionary.Add("y", 2);
    EXPECT_EQ(dictionary.Count(), 2);
    EXPECT_FALSE(dictionary.IsReadOnly());
    EXPECT_TRUE(dictionary.ContainsKey("x"));
    EXPECT_TRUE(dictionary.Contains({"y", 2}));
    EXPECT_FALSE(dictionary.Contains({"y", 3}));
    int value = 0;
    EXPECT_TRUE(dictionary.TryGetValue("y", value));
    EXPECT_EQ(value, 2);
    EXPECT_FALSE(dictionary.TryGetValue("z", value));
    Pairs target(3);
    // Two pairs from index 1 exactly fill the three slots; from index 2 only one slot remains,
    // hence the exception below.
    dictionary.CopyTo(target, 1);
    EXPECT_EQ(target[1], (Dictionary::Pair{"x", 1}));
    EXPECT_EQ(target[2], (Dictionary::Pair{"y", 2}));
    EXPECT_THROW(dictionary.CopyTo(target, 2), Extensions::ArgumentException);
    Pairs walked(dictionary.begin(), dictionary.end());
    EXPECT_EQ(walked, (Pairs{{"x", 1}, {"y", 2}}));
}

}  // namespace
