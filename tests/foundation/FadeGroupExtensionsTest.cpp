#include "foundation/engine/ui/FadeGroupExtensions.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Extensions::Engine::UI;

namespace {

// Stands for the engine's fade group: the three switches the operations set.
struct Group {
    // Halfway between shown and hidden: a 0.5 left after enable or disable proves that those two
    // do not write alpha.
    float alpha = 0.5f;
    bool interactable = false;
    bool blocksRaycasts = true;
};

TEST(FadeGroupExtensionsTest, EachOperationSetsItsSwitches) {
    struct Case {
        const char* what;
        std::function<void(Group&)> act;
        float alpha;
        bool interactable, blocksRaycasts;
    };
    const std::vector<Case> cases{
        {"show", [](Group& g) { ShowAndActivate(g); }, 1.0f, true, true},
        {"hide", [](Group& g) { HideAndDeactivate(g); }, 0.0f, false, false},
        {"enable", [](Group& g) { EnableAllInteraction(g); }, 0.5f, true, true},
        {"disable", [](Group& g) { DisableAllInteraction(g); }, 0.5f, false, false},
        {"hide then enable",
         [](Group& g) {
             // Hiding clears both switches first, so enabling has to raise both, while alpha stays
             // at 0.
             HideAndDeactivate(g);
             EnableAllInteraction(g);
         },
         0.0f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Group g;
        c.act(g);
        EXPECT_EQ(g.alpha, c.alpha);
        EXPECT_EQ(g.interactable, c.interactable);
        EXPECT_EQ(g.blocksRaycasts, c.blocksRaycasts);
    }
}

}  // namespace
