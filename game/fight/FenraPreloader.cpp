/*
 * Start runs a routine that builds the analytics parameters from the current play mode, sends them
 * and then loads the fight scene. Without a game manager only the report is left out; the scene is
 * loaded regardless.
 */
#include "game/fight/FenraPreloader.h"

#include "game/content/GameCharacter.h"
#include "game/core/GameManager.h"
#include "game/fight/FightManager.h"

// The reported names are not always those of the modes: Versus is sent as Arcade and Online as
// Multiplayer. A versus fight whose fighter is missing sends a blank name, and a story fight
// without a manager sends chapter 0.
std::vector<std::pair<std::string, PlatformServices::AnalyticsValue>>
FenraPreloader::CombatParameters(PlayMode mode) {
    GameManager* game = GameManager::Instance();
    switch (mode) {
        case PlayMode::Survival:
            return {{"Mode", std::string("Survival")}};
        case PlayMode::Versus: {
            FightManager* fights = game != nullptr ? game->Get<FightManager>() : nullptr;
            const GameCharacter* player =
                fights != nullptr ? fights->PlayerGameCharacter() : nullptr;
            return {{"Mode", std::string("Arcade")},
                    {"Character", player != nullptr ? player->Name() : std::string()}};
        }
        case PlayMode::Online:
            return {{"Mode", std::string("Multiplayer")}};
        case PlayMode::Story:
            return {
                {"Mode", std::string("Story")},
                {"Chapter", static_cast<std::int64_t>(
                                game != nullptr ? game->savedData().currentChapterIdentifier : 0)}};
        case PlayMode::Practice:
            return {{"Mode", std::string("Practice")}};
    }
    // Reached only by a value outside the cases above; the empty list makes the caller send no
    // event.
    return {};
}

void FenraPreloader::Start() {
    StartRoutine(StartLoadingFight());
}

Engine::Routine FenraPreloader::StartLoadingFight() {
    GameManager* game = GameManager::Instance();
    if (game != nullptr) {
        auto parameters = CombatParameters(game->gameMode);
        if (!parameters.empty())
            PlatformServices::Analytics::CustomEvent(kCombatStartEvent, std::move(parameters));
    }
    Engine::SceneManager::LoadScene("FenraTrainingRoom");
    co_await Engine::NextFrame();
}
