#pragma once

#include <vector>

#include "game/navigation/BaseScreen.h"
#include "platform/engine/Engine.h"

class StoryNode;
class TeamPanel;

// A shell of a chapter's scene that only tells of its buttons.
class StoryChapterSceneManager : public Engine::Component {
public:
    Engine::Ref<TeamPanel> teamPanel;
    std::vector<Engine::Ref<StoryNode>> storyNodes;

    Engine::Event<> OnRetreatButtonPress;
    Engine::Event<> OnBattleButtonPress;

    void BattleButtonAction() { OnBattleButtonPress(); }
    void RetreatButtonAction() { OnRetreatButtonPress(); }
};

// The victory view of a chapter; continue is told by its event.
class StoryVictoryScreen : public BaseScreen {
public:
    Engine::Event<> OnContinuePress;

    void ContinueAction() { OnContinuePress(); }

protected:
    void OnShow() override {}
};
