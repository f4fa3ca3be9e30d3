#pragma once

#include <span>
#include <vector>

#include "game/rewards/RewardSet.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Selectable.h"

// A node of a chapter's map; the nodes that lead to it are its previous nodes.
class StoryNode : public Engine::Component {
public:
    int identifier = 0;
    std::vector<Engine::Ref<StoryNode>> previousNodes;
    Engine::Ref<Engine::Button> button;

    int Identifier() const { return identifier; }
    std::span<const Engine::Ref<StoryNode>> PreviousNodes() const { return previousNodes; }

protected:
    StoryNode() = default;
};

// A fight against a catalogue fighter at a level.
class StoryCombatNode : public StoryNode {
public:
    int enemyIdentifier = 0;
    int enemyLevel = 0;
    bool isFinal = false;
    bool isCleared = false;

    int EnemyIdentifier() const { return enemyIdentifier; }
    int EnemyLevel() const { return enemyLevel; }
    bool IsFinal() const { return isFinal; }
};

// A node that holds a reward set.
class StoryRewardNode : public StoryNode {
public:
    ::RewardSet rewardSet;

    const ::RewardSet& RewardSet() const { return rewardSet; }
};
