/*
 * Runs the foe draw as one routine that changes the portrait and reports through callbacks, each
 * of which may be empty.
 */
#include "game/pick/FoeRoulette.h"

#include "game/content/CharacterManager.h"
#include "game/core/GameManager.h"

namespace FoeRoulette {

// A full run takes 20 x 0.1 + 0.666 = 2.666 seconds. Without a catalogue or fighters it ends early
// and `done` is not called, so a caller can't count on an answer.
Engine::Routine Run(Engine::Ref<Engine::Image> foePortrait, Engine::Ref<Engine::GameObject> plate,
                    std::function<void(int)> show, std::function<int()> stage,
                    std::function<void(int, int)> done) {
    GameManager* game = GameManager::Instance();
    CharacterManager* catalogue = game != nullptr ? game->Get<CharacterManager>() : nullptr;
    if (catalogue == nullptr)
        co_return;
    const std::vector<int> fighters = catalogue->GetAllIdentifiers();
    if (Engine::GameObject* covered = plate.Get())
        covered->SetActive(false);
    if (Engine::Image* portrait = foePortrait.Get())
        portrait->color = Engine::Color::White();
    if (fighters.empty())
        co_return;
    int foe = 0;
    for (int draw = 0; draw < kDraws; ++draw) {
        // Range leaves out its upper bound, so the index stays inside the list. Draws are
        // independent, and the same fighter may come up twice running.
        foe = fighters[static_cast<std::size_t>(
            Engine::Random::Range(0, static_cast<int>(fighters.size())))];
        if (Engine::Image* portrait = foePortrait.Get())
            portrait->sprite = catalogue->GetCharacter(foe).Portrait();
        if (show)
            show(foe);
        co_await Engine::WaitForSeconds(kDrawSeconds);
    }
    // The stage is fixed here, before the last wait: a change during the draws still counts, one
    // in the final 0.666 seconds doesn't.
    const int chosenStage = stage ? stage() : 0;
    co_await Engine::WaitForSeconds(kSettleSeconds);
    if (done)
        done(foe, chosenStage);
}

}  // namespace FoeRoulette
