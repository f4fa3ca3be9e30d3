#pragma once

#include "game/collection/CharacterCard.h"
#include "game/navigation/Popup.h"
#include "game/rewards/RewardCapsule.h"

// Shows a capsule's items one after another, each in an item popup of its own, then closes.
class RewardCapsulePopup : public Popup {
public:
    static constexpr TemplateAttribute Template{"RewardCapsulePopup"};
    static constexpr double kPresentationDelaySeconds = 1.25;
    static constexpr const char* kCompleteTheSquad = "achievement_complete_the_squad";

    Engine::Ref<CharacterCard> card;
    Engine::Ref<Engine::GameObject> capsuleInstance;

    const ::RewardCapsule& RewardCapsule() const { return rewardCapsule; }
    void SetRewardCapsule(::RewardCapsule capsule) { rewardCapsule = std::move(capsule); }

protected:
    void Awake() override;

private:
    Engine::Routine StartPresentation();
    // The fighter of the capsule completes the squad when every fighter is owned.
    static void CheckCompleteTheSquad();

    ::RewardCapsule rewardCapsule;
};
