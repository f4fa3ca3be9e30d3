/*
 * Picks a fighter by highlighting random buttons one after another and making the last one the
 * final pick. Start gathers the pressable fighter buttons, SelectRandom checks that a draw is
 * possible, and StartRoulette runs it with the controls locked. The lock is static and works
 * through `me`, so the pick screen can use it without holding the roulette button.
 */
#include "game/pick/SelectRandomCharacter.h"

#include "game/core/GameManager.h"
#include "game/pick/CharacterButton.h"
#include "game/pick/CharacterPickScreenBase.h"
#include "platform/ui/Selectable.h"

namespace {

constexpr int kFewestSteps = 3;
constexpr int kFirstStepDraws = 4;

}  // namespace

// The list holds the buttons that are pressable at this moment; placeholders just add to
// totalButtons. That keeps ShowButtons from unlocking a placeholder later.
void SelectRandomCharacter::Start() {
    if (!pickScreen)
        pickScreen = CharacterPickScreenBase::Of(*this);
    characterButtons.clear();
    totalButtons = 0;
    if (Engine::Transform* parent = transform().parent())
        for (CharacterButton* button :
             parent->gameObject().GetComponentsInChildren<CharacterButton>()) {
            ++totalButtons;
            if (const auto* control = button->GetComponent<Engine::Button>();
                control != nullptr && control->interactable)
                characterButtons.emplace_back(button);
        }
    me = this;
}

void SelectRandomCharacter::SelectRandom() {
    if (const CharacterPickScreenBase* screen = pickScreen.Get(); screen && screen->PicksComplete())
        return;
    std::erase_if(characterButtons, [](const Engine::Ref<CharacterButton>& b) { return !b; });
    // StartRoulette needs two buttons, as it redraws until the button changes and would loop
    // forever with one. A single fighter is picked at once, and an empty list does nothing.
    if (characterButtons.size() < 2) {
        if (!characterButtons.empty())
            characterButtons.front()->SelectPlayer(true);
        return;
    }
    StartRoutine(StartRoulette());
}

Engine::Routine SelectRandomCharacter::StartRoulette() {
    HideButtons();
    // Read before the draw, because the final pick can change whose turn it is.
    const bool forSecondPlayer = CharacterButton::player2turn;
    // The division is between whole numbers: 12 of 12 gives 1 and so 3 to 8 steps, 5 of 12 gives 0
    // and so 3 to 7.
    const int count = static_cast<int>(characterButtons.size());
    // One step more when no placeholder is in the grid.
    const int steps = Engine::Random::Range(kFewestSteps, count / totalButtons + 8);
    int previous = -1;
    for (int step = 0; step < steps; ++step) {
        int index = 0;
        if (step == 0) {
            // The last of the four draws is the one that counts.
            for (int draw = 0; draw < kFirstStepDraws; ++draw)
                index = Engine::Random::Range(0, count);
        } else {
            do
                index = Engine::Random::Range(0, count);
            while (index == previous);
        }
        const bool last = step == steps - 1;
        Engine::Ref<CharacterButton> button = characterButtons[static_cast<std::size_t>(index)];
        // The grid may be torn down during a wait; the roulette then ends here.
        if (!button)
            co_return;
        button->SelectPlayer(last);
        // Range gives 1 or 2, so a highlight lasts 0.1 or 0.2 seconds.
        co_await Engine::WaitForSeconds(Engine::Random::Range(1, 3) / 10.0);
        if (!last && button)
            button->DeselectPlayer();
        previous = index;
    }
    // Unlocks for the pick that follows player 1's. If that pick already completed the grid,
    // SetButtonsInteractable keeps it locked.
    if (!forSecondPlayer)
        ShowButtons();
}

void SelectRandomCharacter::ShowButtons() {
    SetButtonsInteractable(true);
}

void SelectRandomCharacter::HideButtons() {
    SetButtonsInteractable(false);
}

void SelectRandomCharacter::SetButtonsInteractable(bool value) {
    SelectRandomCharacter* self = me.Get();
    if (self == nullptr)
        return;
    // Falls back to a search when the grid gave this button no screen, or that screen is gone.
    CharacterPickScreenBase* screen =
        self->pickScreen ? self->pickScreen.Get() : CharacterPickScreenBase::Of(*self);
    Engine::Button* back = screen != nullptr ? screen->backButton.Get() : nullptr;
    if (value && screen != nullptr && screen->PicksComplete()) {
        // The grid stays locked; online, the back button is the way out of the pairing.
        const GameManager* game = GameManager::Instance();
        if (back != nullptr && game != nullptr && game->gameMode == PlayMode::Online)
            back->interactable = true;
        return;
    }
    if (back != nullptr)
        back->interactable = value;
    if (auto* own = self->GetComponent<Engine::Button>())
        own->interactable = value;
    for (const auto& button : self->characterButtons)
        if (button)
            if (auto* control = button->GetComponent<Engine::Button>())
                control->interactable = value;
}
