#pragma once

#include <array>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

// A fighter's portrait with a health bar coloured by how much is left; a crossed-out portrait
// is drawn grey with a cross and no bar.
class CharacterPortrait : public Engine::Component {
public:
    Engine::Ref<Engine::Image> backgroundImage;
    Engine::Ref<Engine::Image> characterImage;
    Engine::Ref<Engine::GameObject> healthBar;
    Engine::Ref<Engine::RectTransform> healthBarFill;
    Engine::Ref<Engine::Image> crossOutImage;
    // Above 0.9, above 0.75, above 0.55, below 0.55 of the health left.
    std::array<Engine::Color, 4> colors{Engine::Color::Green(), Engine::Color::Yellow(),
                                        Engine::Color{1, 0.5f, 0, 1}, Engine::Color::Red()};
    bool healthBarVisible = true;
    bool crossedOut = false;

    static constexpr const char* kSaturation = "_Saturation";

    std::shared_ptr<Engine::Sprite> CharacterSprite() const;
    // Opaque white with a sprite, fully transparent without one.
    void SetCharacterSprite(std::shared_ptr<Engine::Sprite> sprite);
    bool CrossedOut() const { return crossedOut; }
    void SetCrossedOut(bool value);
    bool HealthBarActive() const { return healthBarVisible; }
    void SetHealthBarActive(bool value);
    float HealthRatio() const;
    // Kept within 0..1; the bar takes its colour at the next redraw.
    void SetHealthRatio(float value);

    void Awake() override;

private:
    void Redraw();
    void RecolorBar();
};
