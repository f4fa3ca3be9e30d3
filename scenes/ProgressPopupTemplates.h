#pragma once

#include "scenes/PopupTemplates.h"

// The popups on the road of the game's progress: the story start, the computer's difficulty,
// the fighter unlock, the training notices, the heal, revive, energy, no-items and level-up ones.
template <>
Engine::GameObject* BuildPopup<StartStoryPopUp>();
template <>
Engine::GameObject* BuildPopup<DifficultyLevelPopup>();
template <>
Engine::GameObject* BuildPopup<CharacterUnlockPopup>();
template <>
Engine::GameObject* BuildPopup<TrainingSkipPopup>();
template <>
Engine::GameObject* BuildPopup<TrainingOccupiedPopup>();
template <>
Engine::GameObject* BuildPopup<HealPopup>();
template <>
Engine::GameObject* BuildPopup<RevivePopup>();
template <>
Engine::GameObject* BuildPopup<InsufficientEnergyPopup>();
template <>
Engine::GameObject* BuildPopup<NoItemsPopup>();
template <>
Engine::GameObject* BuildPopup<LevelUpPopup>();
