/*
 * Checks ResourcePath as a value: its defaults, independent copies, and an equality and hash that
 * agree closely enough for use as a key in an unordered set.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "game/content/ResourcePath.h"

namespace {

TEST(ResourcePathTest, DefaultsAndClone) {
    ResourcePath p;
    EXPECT_EQ(p.location, ResourceLocation::Resources);
    EXPECT_EQ(p.bundleUri, "");
    EXPECT_EQ(p.assetName, "");
    ResourcePath b(ResourceLocation::AssetBundle, "http://h/x.bundle", "Def");
    // Changing the clone must leave the source as it was, so b still names "Def" below.
    ResourcePath c = b.Clone();
    c.assetName = "Other";
    EXPECT_EQ(b.assetName, "Def");
    EXPECT_EQ(ResourcePath(b).bundleUri, "http://h/x.bundle");
}

TEST(ResourcePathTest, EqualityAndHashFollowTheLocation) {
    using L = ResourceLocation;
    struct Case {
        ResourcePath a, b;
        bool equal;
    };
    const Case cases[] = {
        // The bundle address counts only for bundle paths.
        {{L::Resources, "u1", "A"}, {L::Resources, "u2", "A"}, true},
        {{L::AssetBundle, "u1", "A"}, {L::AssetBundle, "u2", "A"}, false},
        {{L::AssetBundle, "u1", "A"}, {L::AssetBundle, "u1", "A"}, true},
        {{L::AssetBundle, "u1", "A"}, {L::Resources, "u1", "A"}, false},
        {{L::Resources, "A"}, {L::Resources, "a"}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a.Equals(&c.b), c.equal);
        // Equal paths must share a hash, but unequal ones may collide, so nothing is asked of
        // them.
        if (c.equal) {
            EXPECT_EQ(c.a.GetHashCode(), c.b.GetHashCode());
        }
    }
    ResourcePath p;
    EXPECT_FALSE(p.Equals(nullptr));
    // Both entries are equal because "u1" and "u2" do not count here. If the hash included the
    // address, the set could hold two.
    std::unordered_set<ResourcePath> set{{L::Resources, "u1", "A"}, {L::Resources, "u2", "A"}};
    EXPECT_EQ(set.size(), 1u);
}

}  // namespace
