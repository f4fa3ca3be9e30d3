#pragma once

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"

// Shows one of its children at a time, at once or with a cross-fade. Each child carries a fade
// group; the groups are addressed by child position.
class CanvasGroupSwitcher : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::CanvasGroup>> childrenCanvasGroups;
    int activeIndex = 0;
    bool crossfading = false;
    // Raised with the new index once a switch is complete.
    Engine::Event<int> OnCanvasGroupSwitched;

    int ActiveIndex() const { return activeIndex; }

    // Ignored while cross-fading and for the index already shown; a target that is no child
    // position is refused with an error in the log.
    void SwitchToCanvasGroup(int targetIndex);
    // With a positive time the groups cross-fade over that many game seconds.
    void SwitchToCanvasGroup(int targetIndex, float crossfadeTime);

protected:
    void Awake() override;

private:
    bool Accepts(int targetIndex) const;
    void SwitchNow(int targetIndex);
    Engine::Routine Crossfade(int targetIndex, float crossfadeTime);
};
