#pragma once

#include "game/collection/CharacterProfilePopup.h"
#include "game/collection/CharacterUnlockPopup.h"
#include "game/collection/CollectionCharacterPopUp.h"
#include "game/fight/PauseGamePopup.h"
#include "game/fight/StoryModeEndPopup.h"
#include "game/fight/VersusModeEndPopup.h"
#include "game/menus/DisconnectedPopUp.h"
#include "game/menus/InternetCheckPopup.h"
#include "game/menus/InvalidActionPopUp.h"
#include "game/menus/RateMePopup.h"
#include "game/menus/SettingsPopup.h"
#include "game/menus/WaitingPopup.h"
#include "game/navigation/MessageBoxPopup.h"
#include "game/navigation/PopupManager.h"
#include "game/navigation/YesNoPopup.h"
#include "game/online/OnlineModePopup.h"
#include "game/online/SelectClientHostPopUp.h"
#include "game/pick/StageSelectionPopup.h"
#include "game/rewards/DailyRewardPopup.h"
#include "game/rewards/ReceivedGemsPopUp.h"
#include "game/rewards/RewardCapsuleItemPopup.h"
#include "game/rewards/RewardCapsulePopup.h"
#include "game/rewards/RewardObtainedPopup.h"
#include "game/shop/BuyPackPopUp.h"
#include "game/startup/DamagedGamePopup.h"
#include "game/startup/FirstCharacterPopUp.h"
#include "game/startup/WelcomePopUp.h"
#include "game/story/DifficultyLevelPopup.h"
#include "game/story/HealPopup.h"
#include "game/story/InsufficientEnergyPopup.h"
#include "game/story/LevelUpPopup.h"
#include "game/story/NoItemsPopup.h"
#include "game/story/RevivePopup.h"
#include "game/story/StartStoryPopUp.h"
#include "game/survival/SurvivalModeEndPopup.h"
#include "game/training/TrainingOccupiedPopup.h"
#include "game/training/TrainingSkipPopup.h"
#include "platform/engine/Engine.h"

// Builds the template of the popup class P. Each builder lives with its feature's scene data;
// the header of that data declares it.
template <typename P>
Engine::GameObject* BuildPopup();

template <typename... P>
struct PopupTypes {};

// Every popup of the game, in the order the popup manager's requests search them. Each one's
// template is registered under the name its class carries, built by its `BuildPopup`.
using GamePopups =
    PopupTypes<MessageBoxPopup, WelcomePopUp, DisconnectedPopUp, FirstCharacterPopUp, YesNoPopup,
               PauseGamePopup, SelectClientHostPopUp, OnlineModePopup, CollectionCharacterPopUp,
               CharacterProfilePopup, InvalidActionPopUp, StageSelectionPopup, VersusModeEndPopup,
               StoryModeEndPopup, DailyRewardPopup, RewardCapsulePopup, RewardCapsuleItemPopup,
               RewardObtainedPopup, ReceivedGemsPopUp, StartStoryPopUp, DifficultyLevelPopup,
               CharacterUnlockPopup, TrainingSkipPopup, TrainingOccupiedPopup, HealPopup,
               RevivePopup, InsufficientEnergyPopup, NoItemsPopup, LevelUpPopup, SettingsPopup,
               RateMePopup, WaitingPopup, InternetCheckPopup, BuyPackPopUp, SurvivalModeEndPopup,
               DamagedGamePopup>;

// The popup templates the popup manager opens: the game's popups, in their order.
PopupList GamePopupTemplates();

// Registers the "PopupManager" template and every popup template.
void RegisterPopupTemplates();
