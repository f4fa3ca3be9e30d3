/*
 * Looks identifiers up in the catalogues that the game manager holds; a missing manager or
 * catalogue makes an identifier unknown and the stage count 0.
 */
#include "game/online/PairingChecks.h"

#include "game/content/CharacterManager.h"
#include "game/content/StageManager.h"
#include "game/content/StageSet.h"
#include "game/core/GameManager.h"

namespace PairingChecks {

namespace {

CharacterManager* Characters() {
    GameManager* gm = GameManager::Instance();
    return gm != nullptr ? gm->Get<CharacterManager>() : nullptr;
}

StageManager* Stages() {
    GameManager* gm = GameManager::Instance();
    return gm != nullptr ? gm->Get<StageManager>() : nullptr;
}

}  // namespace

bool IsKnownFighter(int identifier) {
    CharacterManager* characters = Characters();
    return characters != nullptr && characters->IsCharacterAvailable(identifier);
}

bool IsKnownStage(int identifier) {
    StageManager* stages = Stages();
    return stages != nullptr && stages->GetGameStage(identifier) != nullptr;
}

// A stage manager can exist without a stageSet, which also counts as 0 stages.
int StageCount() {
    StageManager* stages = Stages();
    return stages != nullptr && stages->stageSet ? stages->stageSet->Count() : 0;
}

}  // namespace PairingChecks
