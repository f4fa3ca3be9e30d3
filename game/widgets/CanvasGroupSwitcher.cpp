/*
 * Keeps one fade group opaque and interactive while the others are transparent and inert. Awake
 * collects the groups and gives them their first state. Both public switches then pass through
 * Accepts and end either in SwitchNow, within the call, or in the Crossfade routine, spread over
 * frames. Either way activeIndex is written before OnCanvasGroupSwitched is raised, so a listener
 * already reads the new index.
 */
#include "game/widgets/CanvasGroupSwitcher.h"

#include "foundation/engine/ui/FadeGroupExtensions.h"

using Extensions::Engine::UI::DisableAllInteraction;
using Extensions::Engine::UI::EnableAllInteraction;

void CanvasGroupSwitcher::Awake() {
    childrenCanvasGroups.clear();
    // Only children that carry a group get an index.
    for (int i = 0; i < transform().childCount(); ++i)
        if (auto* group = transform().GetChild(i)->gameObject().GetComponent<Engine::CanvasGroup>())
            childrenCanvasGroups.emplace_back(group);
    for (std::size_t i = 0; i < childrenCanvasGroups.size(); ++i) {
        Engine::CanvasGroup* group = childrenCanvasGroups[i].Get();
        const bool shown = static_cast<int>(i) == activeIndex;
        group->alpha = shown ? 1.0f : 0.0f;
        if (shown)
            EnableAllInteraction(*group);
        else
            DisableAllInteraction(*group);
    }
    // With activeIndex at its default 0, Accepts refuses this call and no event is raised; another
    // preset index is switched to 0 here.
    SwitchToCanvasGroup(0);
}

bool CanvasGroupSwitcher::Accepts(int targetIndex) const {
    if (crossfading || targetIndex == activeIndex)
        return false;
    if (targetIndex < 0 || targetIndex >= static_cast<int>(childrenCanvasGroups.size())) {
        // Stored, it would send a later cross-fade past the groups.
        Engine::Log::ErrorFormat("CanvasGroupSwitcher {0}: there is no group {1} among {2}", name(),
                                 targetIndex, childrenCanvasGroups.size());
        return false;
    }
    return true;
}

void CanvasGroupSwitcher::SwitchToCanvasGroup(int targetIndex) {
    if (Accepts(targetIndex))
        SwitchNow(targetIndex);
}

void CanvasGroupSwitcher::SwitchToCanvasGroup(int targetIndex, float crossfadeTime) {
    if (!Accepts(targetIndex))
        return;
    // A time of zero or less must not reach Crossfade, which divides by it.
    if (crossfadeTime > 0) {
        StopAllRoutines();
        StartRoutine(Crossfade(targetIndex, crossfadeTime));
    } else {
        SwitchNow(targetIndex);
    }
}

void CanvasGroupSwitcher::SwitchNow(int targetIndex) {
    for (std::size_t i = 0; i < childrenCanvasGroups.size(); ++i) {
        Engine::CanvasGroup* group = childrenCanvasGroups[i].Get();
        // An emptied reference is skipped but keeps its slot, so the other indices do not shift.
        if (group == nullptr)
            continue;
        const bool target = static_cast<int>(i) == targetIndex;
        group->alpha = target ? 1.0f : 0.0f;
        group->interactable = target;
        group->blocksRaycasts = target;
    }
    activeIndex = targetIndex;
    OnCanvasGroupSwitched(targetIndex);
}

Engine::Routine CanvasGroupSwitcher::Crossfade(int targetIndex, float crossfadeTime) {
    // Stays set until after the event, so a switch requested during the fade or by a listener is
    // refused.
    crossfading = true;
    Engine::Ref<Engine::CanvasGroup> active;
    if (activeIndex >= 0 && activeIndex < static_cast<int>(childrenCanvasGroups.size()))
        active = childrenCanvasGroups[static_cast<std::size_t>(activeIndex)];
    Engine::Ref<Engine::CanvasGroup> target =
        childrenCanvasGroups[static_cast<std::size_t>(targetIndex)];
    // Both groups are inert during the fade, so neither takes input while half visible.
    if (active)
        DisableAllInteraction(*active);
    if (target)
        DisableAllInteraction(*target);
    // A time of 0.5 gives a step of 2: frames of 0.125 seconds move t by 0.25, and the fade takes
    // four of them.
    const float step = 1.0f / crossfadeTime;
    for (float t = 0; t < 1.0f;) {
        if (active)
            active->alpha = 1.0f - t;
        if (target)
            target->alpha = t;
        t += Engine::Time::deltaTime() * step;
        co_await Engine::NextFrame();
    }
    // The last t applied in the loop is below 1, so the end values are written separately.
    if (active)
        active->alpha = 0.0f;
    if (target) {
        target->alpha = 1.0f;
        EnableAllInteraction(*target);
    }
    activeIndex = targetIndex;
    OnCanvasGroupSwitched(targetIndex);
    crossfading = false;
}
