#pragma once

#include <memory>
#include <vector>

#include "game/content/GameCharacter.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

// One member of a team panel: the fighter's portrait with its stars, and an arrow that swings
// while the member is toggled.
class TeamCharacterDisplay : public Engine::Component {
public:
    static constexpr float kPulseSpeed = 8.0f;
    static constexpr float kArrowSwing = 16.0f;

    Engine::Ref<Engine::Image> characterImage;
    std::shared_ptr<Engine::Sprite> obtainedStar;
    std::shared_ptr<Engine::Sprite> unobtainedStar;
    Engine::Ref<Engine::Transform> starHolder;
    Engine::Ref<Engine::Image> backgroundImage;
    Engine::Ref<Engine::Image> linesImage;
    Engine::Ref<Engine::Image> borderImage;
    // Index 0: not toggled, 1: toggled.
    std::vector<Engine::Color> backgroundColors;
    std::vector<Engine::Color> borderColors;
    Engine::Ref<Engine::RectTransform> arrowRect;
    bool isResponsive = true;
    bool isToggled = false;
    std::vector<Engine::Ref<Engine::Image>> starImages;
    // The fighter the display stands for.
    std::shared_ptr<GameCharacter> LinkedCharacter;

    // Raised when a responsive display is pressed.
    static inline Engine::Event<TeamCharacterDisplay*> OnPress;

    std::shared_ptr<Engine::Sprite> CharacterSprite() const;
    // An empty sprite leaves the portrait transparent.
    void SetCharacterSprite(std::shared_ptr<Engine::Sprite> sprite);
    bool IsResponsive() const { return isResponsive; }
    void SetIsResponsive(bool value) { isResponsive = value; }
    bool IsToggled() const { return isToggled; }
    void SetIsToggled(bool value);
    Engine::RectTransform* Rect() const;

    // Star i shows as won when i < count.
    void SetObtainedStarCount(int count);
    void CallEvent();
    // Pulses the display while it is toggled, every frame for its life.
    Engine::Routine StartPlayingButtonAnimation();

    // Public: the engine reads which frame hooks a component declares.
    void Update() override;

protected:
    void Awake() override;
};
