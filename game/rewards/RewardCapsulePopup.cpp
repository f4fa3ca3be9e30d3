/*
 * Presents a capsule from a routine started in Awake: after a delay it opens one item popup at a
 * time and closes itself after the last. A fighter item also triggers the squad check, which may
 * unlock an achievement and save. Nothing here pays out the items.
 */
#include "game/rewards/RewardCapsulePopup.h"

#include "game/content/CharacterManager.h"
#include "game/core/GameManager.h"
#include "game/navigation/PopupManager.h"
#include "game/rewards/RewardCapsuleItemPopup.h"
#include "platform/services/GameServices.h"
#include "services/identity/IdentityManager.h"

void RewardCapsulePopup::Awake() {
    Popup::Awake();
    if (CharacterCard* shown = card.Get())
        if (PopupManager* popups = PopupManager::Instance())
            shown->SetViewingCamera(popups->GetComponentInChildren<Engine::Camera>());
    StartRoutine(StartPresentation());
}

Engine::Routine RewardCapsulePopup::StartPresentation() {
    // Leaves the opener 1.25 seconds to call SetRewardCapsule, since the routine starts in Awake
    // and reads the capsule after this wait.
    co_await Engine::WaitForSeconds(kPresentationDelaySeconds);
    // A copy: the items stay as they were when the presentation began.
    const std::vector<RewardCapsuleItem> items = rewardCapsule.items;
    for (const RewardCapsuleItem& item : items) {
        PopupManager* popups = PopupManager::Instance();
        Engine::Ref<RewardCapsuleItemPopup> shown =
            popups != nullptr ? popups->ShowPopup<RewardCapsuleItemPopup>() : nullptr;
        if (item.ItemType() == RewardCapsuleItemType::RandomCharacter)
            CheckCompleteTheSquad();
        // A null reference ends the wait at once, so without a popup manager the items are passed
        // over but the squad check still runs.
        while (shown)
            co_await Engine::NextFrame();
    }
    Close();
}

void RewardCapsulePopup::CheckCompleteTheSquad() {
    GameManager* game = GameManager::Instance();
    if (game == nullptr)
        return;
    SavedData& data = game->savedData();
    // The squad has a flag of its own; the gold collector keeps its.
    if (data.Achievement(SavedData::ACHIEVEMENT_COMPLETE_SQUAD))
        return;
    const CharacterManager* characters = game->Get<CharacterManager>();
    // A missing list counts as 0; the squad needs an exact match, so 11 of 12 fighters is not
    // enough.
    const std::size_t owned = data.unlockedCharacters ? data.unlockedCharacters->size() : 0;
    if (characters == nullptr || owned != static_cast<std::size_t>(characters->CharacterCount()))
        return;
    PlatformServices::GameServices::UnlockAchievement(kCompleteTheSquad);
    data.SetAchievement(SavedData::ACHIEVEMENT_COMPLETE_SQUAD, true);
    if (auto* identity = TesmaroSystem::IdentityManager::Instance())
        identity->Save(game->SharedSavedData());
}
