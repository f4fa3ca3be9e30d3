#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/rewards/RewardSet.h"

// The story chapters shipped as data (assets/catalogue/story.xml): each chapter becomes an
// object template, named by the chapter's `name`, that builds the chapter's map.
class StoryChapterContent {
public:
    static constexpr const char* kStoryCatalogue = "catalogue/story";

    struct Node {
        bool combat = true;
        int identifier = 0;
        std::string name;
        int enemyIdentifier = 0;
        int enemyLevel = 0;
        bool isFinal = false;
        std::vector<int> previous;
        RewardSet rewardSet;
    };
    struct Chapter {
        int identifier = 0;
        std::string name;
        int stageIdentifier = 0;
        int perCombatExperience = 0;
        RewardSet perCombatReward;
        RewardSet partialFinalReward;
        RewardSet fullFinalReward;
        std::vector<Node> nodes;
    };

    // nullopt and `error` set when the text is not a chapter list: a number that does not read,
    // a template name missing or repeated, a node identifier repeated in its chapter, or a link
    // to a node the chapter does not have.
    static std::optional<std::vector<Chapter>> Read(std::string_view xml,
                                                    std::string* error = nullptr);

    // Registers one object template per chapter; the template names in file order, or nullopt
    // when the text is not a chapter list.
    static std::optional<std::vector<std::string>> RegisterTemplates(std::string_view xml,
                                                                     std::string* error = nullptr);

    // The shipped chapters' template names; logs and gives none when they cannot be read.
    static std::vector<std::string> LoadShipped();
};
