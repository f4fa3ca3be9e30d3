/*
 * Runs the fights of one story chapter on top of the fight manager. StartChapterRun resets the
 * run, InitializeStoryCombat chooses a node and RequestStoryCombat asks for its fight; the
 * preparation events come back through the handlers added in Awake and are passed on to this
 * class's own listeners. combatPending_ marks the time from the request to its end, which is a
 * recorded result, a failed preparation or the loading of the main menu. Whichever comes, the foe
 * goes back to its regular level.
 */
#include "game/story/StoryModeManager.h"

#include "foundation/system/FloatExtensions.h"
#include "foundation/system/IntegerExtensions.h"
#include "game/core/GameManager.h"
#include "game/fight/FightManager.h"

namespace {

constexpr const char* kMainMenuScene = "MainMenu";

}  // namespace

void StoryModeManager::SetCurrentHealth(float value) {
    playerCharacterHealth = Extensions::System::ClampToUnit(value);
}

void StoryModeManager::SetCurrentLifes(int value) {
    playerCharacterLifes = Extensions::System::ClampTo(value, 0, kMaxLifes);
}

int StoryModeManager::PerCombatExperience() const {
    return currentStoryChapterTemplate->perCombatExperience;
}

const RewardSet& StoryModeManager::PerCombatReward() const {
    return currentStoryChapterTemplate->perCombatReward;
}

// Changes only the chapter and the fight count. The chosen node, health and lives stay from
// before, so StartChapterRun resets those itself.
void StoryModeManager::InitializeStoryChapter(StoryChapter* chapter) {
    currentStoryChapterTemplate = chapter;
    combatIndex = 0;
}

void StoryModeManager::InitializeStoryChapter(int storyChapterId) {
    for (const auto& chapter : storyChapterTemplates)
        if (StoryChapter* c = chapter.Get(); c != nullptr && c->Identifier() == storyChapterId) {
            InitializeStoryChapter(c);
            return;
        }
}

void StoryModeManager::InitializeStoryCombat(StoryCombatNode* node) {
    currentCombatNode = node;
}

void StoryModeManager::InitializeStoryCombat(int nodeIdentifier) {
    StoryChapter* chapter = currentStoryChapterTemplate.Get();
    if (chapter == nullptr)
        return;
    // With no match the node chosen earlier stays, and a later RequestStoryCombat would ask for
    // that one.
    for (StoryCombatNode* node : chapter->StoryCombatNodes())
        if (node->Identifier() == nodeIdentifier) {
            InitializeStoryCombat(node);
            return;
        }
}

void StoryModeManager::StartChapterRun(StoryChapter* chapter, int playerCharacter) {
    InitializeStoryChapter(chapter);
    // A node left from an earlier chapter would otherwise still pass the check in
    // RequestStoryCombat.
    currentCombatNode = nullptr;
    lastCombatWon_ = false;
    playerCharacterIdentifier = playerCharacter;
    SetCurrentHealth(1.0f);
    SetCurrentLifes(kMaxLifes);
}

void StoryModeManager::RequestStoryCombat() {
    StoryChapter* chapter = currentStoryChapterTemplate.Get();
    StoryCombatNode* node = currentCombatNode.Get();
    FightManager* fights = fights_.Get();
    // Fails before the flag and the foe's level are touched, so there is nothing to undo.
    if (chapter == nullptr || node == nullptr || fights == nullptr) {
        OnFightRequestFail(kNoCombatMessage);
        return;
    }
    // Set before the request: if the preparation fails inside RequestFight, EndPendingCombat must
    // already find the flag, or it would return early and leave the chapter level on the foe.
    combatPending_ = true;
    fights->SetFoeCustomLevel(node->EnemyLevel());
    fights->RequestFight(playerCharacterIdentifier, node->EnemyIdentifier(),
                         chapter->StageIdentifier());
}

void StoryModeManager::EndPendingCombat() {
    // Keeps main menu loads that follow no chapter fight from touching the foe's level.
    if (!combatPending_)
        return;
    combatPending_ = false;
    // The foe's chapter level must not stay on for the fights of other modes.
    if (FightManager* fights = fights_.Get())
        fights->SetFoeRegularLevel();
}

void StoryModeManager::RecordCombatResult(bool won, float remainingHealth) {
    combatPending_ = false;
    if (FightManager* fights = fights_.Get())
        fights->SetFoeRegularLevel();
    SetCurrentHealth(remainingHealth);
    lastCombatWon_ = won;
    // A loss leaves isCleared as it was, so a node won earlier stays cleared.
    if (won)
        if (StoryCombatNode* node = currentCombatNode.Get())
            node->isCleared = true;
}

// Joins the last result with the node chosen now, so ask before another node is chosen.
bool StoryModeManager::IsChapterWon() const {
    const StoryCombatNode* node = currentCombatNode.Get();
    return lastCombatWon_ && node != nullptr && node->IsFinal();
}

void StoryModeManager::Awake() {
    // The fight manager is a sibling below the game manager's object, made before this one.
    fights_ = transform().root()->gameObject().GetComponentInChildren<FightManager>(true);
    if (FightManager* fights = fights_.Get()) {
        fights->OnFightPreparationReady.Add(
            this, &StoryModeManager::FightManager_OnFightPreparationReady);
        fights->OnFightPreparationFail.Add(this,
                                           &StoryModeManager::FightManager_OnFightPreparationFail);
    }
    Engine::SceneManager::sceneLoaded().Add(this, &StoryModeManager::SceneManager_OnSceneLoaded);
}

void StoryModeManager::OnDestroy() {
    // Removed ahead of the early return, because the scene event does not depend on the game
    // manager being there.
    Engine::SceneManager::sceneLoaded().Remove(this, &StoryModeManager::SceneManager_OnSceneLoaded);
    if (Engine::FindObjectOfType<GameManager>() == nullptr)
        return;
    if (FightManager* fights = fights_.Get()) {
        fights->OnFightPreparationReady.Remove(
            this, &StoryModeManager::FightManager_OnFightPreparationReady);
        fights->OnFightPreparationFail.Remove(
            this, &StoryModeManager::FightManager_OnFightPreparationFail);
    }
}

void StoryModeManager::FightManager_OnFightPreparationReady() {
    // Counts prepared fights, not wins, and before the event: listeners read 1 for the first fight
    // after a chapter is set.
    ++combatIndex;
    OnFightRequestSuccess();
}

void StoryModeManager::FightManager_OnFightPreparationFail(const std::string& message) {
    // Ended first, so that listeners find no combat pending and may ask again.
    EndPendingCombat();
    OnFightRequestFail(message);
}

// A chapter fight's end is recorded before the main menu is loaded again; one still pending
// then was left (pause, main menu) or never launched.
void StoryModeManager::SceneManager_OnSceneLoaded(const Engine::Scene& scene) {
    if (scene.name() == kMainMenuScene)
        EndPendingCombat();
}
