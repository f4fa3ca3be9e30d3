#pragma once

#include <array>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"

// The button on a combat node of a chapter's map: the foe's portrait, selection colours, the
// cross-out of a cleared fight.
class StoryCombatButton : public Engine::Component {
public:
    static constexpr const char* kFinalNodeName = "FinalBattleNode";

    Engine::Ref<Engine::Image> portraitImage;
    Engine::Ref<Engine::Image> backgroundImage;
    Engine::Ref<Engine::Image> borderImage;
    Engine::Ref<Engine::GameObject> crossOutImage;
    Engine::Ref<Engine::GameObject> arrowImage;
    std::array<Engine::Color, 2> backgroundColors{Engine::Color(1, 1, 1, 1),
                                                  Engine::Color(1, 1, 1, 1)};
    std::array<Engine::Color, 2> borderColors{Engine::Color(1, 1, 1, 1), Engine::Color(1, 1, 1, 1)};
    Engine::Ref<Engine::Button> buttonReference;
    bool crossedOut = false;
    bool selected = false;
    int identifier = 0;

    static inline Engine::Event<int> OnPress;

    std::shared_ptr<Engine::Sprite> Portrait() const;
    void SetPortrait(std::shared_ptr<Engine::Sprite> sprite);
    bool Interactable() const;
    void SetInteractable(bool value);
    bool CrossedOut() const { return crossedOut; }
    void SetCrossedOut(bool value);
    bool Selected() const { return selected; }
    void SetSelected(bool value);
    int Identifier() const { return identifier; }

    // Puts the button on its node; on the final node its background turns green until the
    // selection next changes.
    void PlaceOn(Engine::Transform& node);

    void StoryCombatButtonAction();
};
