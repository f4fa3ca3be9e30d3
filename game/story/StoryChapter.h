#pragma once

#include <vector>

#include "game/story/StoryNode.h"
#include "platform/engine/Engine.h"

// The root of a chapter's object template: its stage and every node of its map.
class StoryChapter : public Engine::Component {
public:
    int identifier = 0;
    int stageIdentifier = 0;
    std::vector<Engine::Ref<StoryNode>> storyNodes;
    int perCombatExperience = 0;
    RewardSet perCombatReward;
    RewardSet partialFinalReward;
    RewardSet fullFinalReward;

    int Identifier() const { return identifier; }
    int StageIdentifier() const { return stageIdentifier; }

    // The combat nodes of the map, in map order.
    std::vector<StoryCombatNode*> StoryCombatNodes() const;
    // The first node with that identifier, or nullptr.
    StoryNode* GetNode(int nodeIdentifier) const;
};

// A data asset type of the chapters, without data of its own.
class StoryChapterSO : public Engine::Component {};
