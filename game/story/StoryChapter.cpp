/*
 * Searches the chapter's nodes in their stored order, skipping references that resolve to nothing.
 * The returned pointers are borrowed from the nodes' objects, so they must not outlive them.
 */
#include "game/story/StoryChapter.h"

std::vector<StoryCombatNode*> StoryChapter::StoryCombatNodes() const {
    std::vector<StoryCombatNode*> out;
    for (const auto& node : storyNodes)
        if (StoryNode* n = node.Get())
            if (auto* combat = n->gameObject().GetComponent<StoryCombatNode>())
                out.push_back(combat);
    return out;
}

StoryNode* StoryChapter::GetNode(int nodeIdentifier) const {
    for (const auto& node : storyNodes)
        if (StoryNode* n = node.Get(); n != nullptr && n->Identifier() == nodeIdentifier)
            return n;
    return nullptr;
}
