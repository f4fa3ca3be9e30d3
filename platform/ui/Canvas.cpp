#include "platform/ui/Canvas.h"

namespace Engine {
namespace {
// Calls visit(group) for every enabled group from the object up, stopping after a group that
// ignores its parents or when visit returns false.
template <typename F>
void WalkGroups(const GameObject& object, F visit) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled())
                continue;
            if (!visit(*g))
                return;
            stop = stop || g->ignoreParentGroups;
        }
        if (stop)
            return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float a = 1.0f;
    WalkGroups(object, [&](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::AllowInteraction(const GameObject& object) {
    bool ok = true;
    WalkGroups(object, [&](const CanvasGroup& g) { return ok = g.interactable; });
    return ok;
}

bool CanvasGroup::AllowRaycasts(const GameObject& object) {
    bool ok = true;
    WalkGroups(object, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
    return ok;
}

}  // namespace Engine
