#pragma once

#include <array>
#include <optional>
#include <vector>

#include "game/startup/QuestionsMode.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

class CharacterManager;

// The starter choice: the questionnaire's three fighters as models, one select button each.
// A fighter whose definition has not arrived yet gets its model when it does.
class HeroSelection : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::Button>> selectionButtons;
    // One per place; each receives the model of the fighter at that place.
    std::vector<Engine::Ref<Engine::Transform>> heroHolders;
    // One per place, on its select button: the name of the fighter it selects, once known.
    std::vector<Engine::Ref<Engine::Text>> heroNames;
    std::optional<QuestionsMode::Trio> heroOptions;

    // Bound to the select buttons with their places 0, 1 and 2: presents that fighter.
    void OnClickSelect(int buttonNumber);

    void Start() override;
    void OnDestroy() override;

private:
    void CharacterManager_OnCharacterDefinitionDownloadSuccess(int characterId);
    // Puts the model of the fighter at `place` in its holder; false while its definition is
    // still to come.
    bool PlaceModel(CharacterManager& characters, std::size_t place);
    void Unsubscribe();

    std::array<bool, 3> placed_{};
    Engine::Ref<CharacterManager> waitingOn_;
};
