#pragma once

#include "game/rewards/DailyRewardPopup.h"
#include "game/rewards/ReceivedGemsPopUp.h"
#include "game/rewards/RewardCapsuleItemPopup.h"
#include "game/rewards/RewardCapsulePopup.h"
#include "game/rewards/RewardObtainedPopup.h"
#include "scenes/PopupTemplates.h"

// The reward popups' templates: daily reward, capsule and its items, reward obtained, gems
// received.
template <>
Engine::GameObject* BuildPopup<DailyRewardPopup>();
template <>
Engine::GameObject* BuildPopup<RewardCapsulePopup>();
template <>
Engine::GameObject* BuildPopup<RewardCapsuleItemPopup>();
template <>
Engine::GameObject* BuildPopup<RewardObtainedPopup>();
template <>
Engine::GameObject* BuildPopup<ReceivedGemsPopUp>();
