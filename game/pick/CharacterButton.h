#pragma once

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Image.h"

class CharacterManager;
class CharacterPickScreenBase;

// One button of the pick grid: the fighter's portrait and stars, and the frames of the picks
// made on it.
class CharacterButton : public Engine::Component {
public:
    Engine::Ref<Engine::Image> characterImage;
    Engine::Ref<Engine::Transform> starHolder1;
    Engine::Ref<Engine::Transform> starHolder2;
    Engine::Ref<Engine::GameObject> innerSelector;
    Engine::Ref<Engine::GameObject> outerSelector;
    std::shared_ptr<Engine::Sprite> p1Image;
    std::shared_ptr<Engine::Sprite> p2Image;
    std::shared_ptr<Engine::Sprite> comImage;
    // False while player 1 is to pick; true once player 1 has made a final pick.
    static inline bool player2turn = false;
    int characterIdentifier = 0;
    bool selected = false;
    // The pick screen whose grid holds the button (set when the grid is built).
    Engine::Ref<CharacterPickScreenBase> pickScreen;

    int CharacterIdentifier() const { return characterIdentifier; }
    void SetCharacterIdentifier(int value);
    bool Selected() const { return selected; }
    void SetSelected(bool value);

    // A pick on this button: final (`goStageSelection`) or a roulette highlight.
    void SelectPlayer(bool goStageSelection);
    // Takes back the frame of the player whose turn it is.
    void DeselectPlayer();
    // The exit animation: picked buttons blink, the others fade out.
    Engine::Routine FadeOff();

    void OnCharacterRetrieved(int id);

    void Awake() override;
    void OnDestroy() override;

private:
    CharacterPickScreenBase* Screen() const;
    void ShowDefinitionOrRequest(int id);

    Engine::Ref<CharacterManager> catalogue_;
    // Placeholders show no fighter, so no download concerns them.
    bool hasFighter_ = false;
};
