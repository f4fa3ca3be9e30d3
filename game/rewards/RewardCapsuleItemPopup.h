/*
 * Declares the popup for one reward, holding scene references and reward values but no methods of
 * its own; RewardCapsulePopup opens one per item and waits for it to go.
 */
#pragma once

#include <memory>

#include "game/collection/CharacterCard.h"
#include "game/navigation/Popup.h"
#include "game/rewards/RewardCapsule.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// One item of a reward capsule; its look is scene data, and code gives it no item.
class RewardCapsuleItemPopup : public Popup {
public:
    static constexpr TemplateAttribute Template{"RewardCapsuleItemPopup"};

    std::shared_ptr<Engine::Sprite> energyIcon;
    std::shared_ptr<Engine::Sprite> healIcon;
    std::shared_ptr<Engine::Sprite> plutoniumIcon;
    Engine::Ref<CharacterCard> characterCard;
    Engine::Ref<Engine::GameObject> rewardItemGroup;
    Engine::Ref<Engine::GameObject> gemGroup;
    Engine::Ref<Engine::Text> generalRewardAmount;
    Engine::Ref<Engine::Image> generalRewardIcon;
    Engine::Ref<Engine::Text> gemRewardAmount;
    // Null until assigned.
    std::shared_ptr<RewardCapsuleItem> rewardCapsuleItem;
    // 0 is also the lowest fighter id BuyPackPopUp draws, so it does not mean that no fighter is
    // set.
    int rewardedCharacterIdentifier = 0;
    int rewardedCharacterLevel = 0;
};
