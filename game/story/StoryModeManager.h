#pragma once

#include <string>
#include <vector>

#include "game/story/StoryChapter.h"
#include "platform/engine/Engine.h"

class FightManager;

// One run through a story chapter: the chapter, the run's fighter with its health and lives,
// the chosen combat node and the fights prepared. Relays the fight manager's preparation
// results as its own. Lives below the game manager's object.
class StoryModeManager : public Engine::Component {
public:
    static constexpr int kMaxLifes = 2;

    // The chapters' prototypes (inactive, never in play); a chapter's object is named after
    // the template that makes its map.
    std::vector<Engine::Ref<StoryChapter>> storyChapterTemplates;
    int playerCharacterIdentifier = 0;
    float playerCharacterHealth = 1.0f;
    int playerCharacterLifes = kMaxLifes;
    Engine::Ref<StoryChapter> currentStoryChapterTemplate;
    Engine::Ref<StoryCombatNode> currentCombatNode;
    int combatIndex = 0;

    Engine::Event<> OnFightRequestSuccess;
    Engine::Event<const std::string&> OnFightRequestFail;

    int CurrentPlayerCharacter() const { return playerCharacterIdentifier; }
    void SetCurrentPlayerCharacter(int value) { playerCharacterIdentifier = value; }
    float CurrentHealth() const { return playerCharacterHealth; }
    // Clamped to 0..1.
    void SetCurrentHealth(float value);
    int CurrentLifes() const { return playerCharacterLifes; }
    // Clamped to 0..2.
    void SetCurrentLifes(int value);
    StoryChapter* CurrentStoryChapterTemplate() const { return currentStoryChapterTemplate.Get(); }
    StoryCombatNode* CurrentCombatNode() const { return currentCombatNode.Get(); }
    int CombatIndex() const { return combatIndex; }
    int CurrentRound = 0;

    // The current chapter's (which must be set).
    int PerCombatExperience() const;
    const RewardSet& PerCombatReward() const;

    void InitializeStoryChapter(StoryChapter* chapter);
    // The first chapter with that identifier; nothing changes when there is none.
    void InitializeStoryChapter(int storyChapterId);
    void InitializeStoryCombat(StoryCombatNode* node);
    // The first combat node of the current chapter with that identifier; nothing changes when
    // there is none.
    void InitializeStoryCombat(int nodeIdentifier);
    void InitializeFromSaveData() {}

    static constexpr const char* kNoCombatMessage = "No combat of the chapter is chosen.";
    // A run of the chapter with that fighter: full health, every life, no fights yet.
    void StartChapterRun(StoryChapter* chapter, int playerCharacter);
    // Asks the fight manager for the chosen combat node's fight: its foe at its level on the
    // chapter's stage. Without a chosen node the request fails with kNoCombatMessage.
    void RequestStoryCombat();
    // A chapter fight was asked for and its end is not recorded yet.
    bool IsCombatPending() const { return combatPending_; }
    // The chapter fight ended without a result (abandoned, or not launched): nothing is
    // recorded, and the next fight asked for elsewhere is not taken for a chapter's.
    void EndPendingCombat();
    // The chapter fight's end: the fighter's remaining health, and the node cleared on a win.
    void RecordCombatResult(bool won, float remainingHealth);
    // The last recorded fight of the run won the chapter's final combat.
    bool IsChapterWon() const;

    void Awake() override;
    void OnDestroy() override;

    void FightManager_OnFightPreparationReady();
    void FightManager_OnFightPreparationFail(const std::string& message);
    void SceneManager_OnSceneLoaded(const Engine::Scene& scene);

private:
    Engine::Ref<FightManager> fights_;
    bool combatPending_ = false;
    bool lastCombatWon_ = false;
};
