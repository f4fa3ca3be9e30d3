/*
 * Checks the editor-visible lists as ordinary containers: reading, changing in place, searching
 * and copying out. The stored items sit in the public vector `values`, which the tests fill or
 * compare directly beside the calls. For refused calls two things are pinned down: the parameter
 * name the exception carries, and a list or target array left exactly as it was. Each test builds
 * its own lists, so no state passes between them.
 */
#include "foundation/engine/editor/InspectorList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/Exceptions.h"
#include "foundation/engine/editor/InspectorLists.h"

using namespace Extensions::Engine::EditorUtilities;
using Extensions::ArgumentException;
using Extensions::ArgumentOutOfRangeException;

namespace {

TEST(InspectorListTest, EnumeratesStoredValuesInOrder) {
    StringList roster;
    roster.values = {"Ryu", "Ken", "Akuma"};
    std::vector<std::string> seen;
    for (const std::string& name : roster)
        seen.push_back(name);
    EXPECT_EQ(seen, roster.values);
    EXPECT_EQ(roster.Count(), 3);
    EXPECT_EQ(roster[2], "Akuma");
    EXPECT_FALSE(roster.IsReadOnly());
    EXPECT_FALSE(StringList().IsReadOnly());

    // All of them share the editor's common type.
    const InspectorList<>& common = roster;
    EXPECT_NE(dynamic_cast<const StringList*>(&common), nullptr);
}

TEST(InspectorListTest, PositionsOutsideTheListAreOutOfRange) {
    struct Case {
        const char* what;
        std::function<void(InspectorList<int>&)> act;
    };
    const std::vector<Case> cases{
        {"read at Count", [](InspectorList<int>& l) { (void)l[3]; }},
        {"read at -1", [](InspectorList<int>& l) { (void)l[-1]; }},
        {"write at Count", [](InspectorList<int>& l) { l[3] = 7; }},
        {"RemoveAt Count", [](InspectorList<int>& l) { l.RemoveAt(3); }},
        {"Insert past Count", [](InspectorList<int>& l) { l.Insert(4, 7); }},
        {"Insert at -1", [](InspectorList<int>& l) { l.Insert(-1, 7); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InspectorList<int> list{1, 2, 3};
        try {
            c.act(list);
            ADD_FAILURE() << "no error";
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "index");
        }
        // Reached after the exception too: a refused position must leave the values untouched.
        EXPECT_EQ(list.values, (std::vector<int>{1, 2, 3}));
    }
}

TEST(InspectorListTest, ChangesInPlace) {
    InspectorList<int> list{4, 5, 4};
    // Position 3 equals Count, which Insert accepts as an append, giving {4, 5, 4, 6}. The insert
    // at 0 then shifts everything right, so the write to position 1 replaces the first 4.
    list.Insert(3, 6);
    list.Insert(0, 3);
    list[1] = 9;
    EXPECT_EQ(list.values, (std::vector<int>{3, 9, 5, 4, 6}));
    // One 4 is left by now, at position 3. Removing it closes the gap, and a value that isn't
    // there reports false.
    EXPECT_TRUE(list.Remove(4));
    EXPECT_FALSE(list.Remove(42));
    EXPECT_EQ(list.values, (std::vector<int>{3, 9, 5, 6}));
    EXPECT_EQ(list.IndexOf(5), 2);
    EXPECT_EQ(list.IndexOf(4), -1);
    EXPECT_TRUE(list.Contains(6));
    list.RemoveAt(0);
    list.Add(1);
    EXPECT_EQ(list.values, (std::vector<int>{9, 5, 6, 1}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(InspectorListTest, CopyToFromAStartPosition) {
    IntList list;
    list.values = {1, 2};
    std::vector<int> array(4, 0);
    list.CopyTo(array, 2);
    EXPECT_EQ(array, (std::vector<int>{0, 0, 1, 2}));

    try {
        // Two values from position 3 need five slots and the array has four, so the error names
        // the array. A negative start is the fault of the start itself.
        list.CopyTo(array, 3);
        ADD_FAILURE() << "no error";
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "array");
    }
    try {
        list.CopyTo(array, -1);
        ADD_FAILURE() << "no error";
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "start");
    }
    // Room must be checked before the first write: copying until the end was hit would have left
    // {0, 0, 1, 1}.
    EXPECT_EQ(array, (std::vector<int>{0, 0, 1, 2}));
}

TEST(InspectorListTest, ColorListTakesInitialValues) {
    ColorList colors{Engine::Color::Red(), Engine::Color::Blue()};
    EXPECT_EQ(colors.Count(), 2);
    EXPECT_EQ(colors[1], Engine::Color::Blue());
    Vector4List corners;
    corners.Add({1, 2, 3, 4});
    EXPECT_TRUE(corners.Contains(Engine::Vector4(1, 2, 3, 4)));
}

}  // namespace
