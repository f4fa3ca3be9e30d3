#pragma once

#include <climits>
#include <memory>
#include <string>

#include "game/widgets/ChildEnabler.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

// A fighter's card: face down until flipped, the portrait black until unlocked, a star for every
// level past the unlock. Card levels: -1 not owned, 0 owned face down, 1 flipped, 2 revealed,
// 3 unlocked, 4 to 8 one to five stars.
class CharacterCard : public Engine::Component {
public:
    static constexpr int kFirstStarLevel = 3;
    static constexpr float kBackFacing = 180.0f;

    bool firstTimePopUp = false;
    Engine::Ref<Engine::Camera> viewingCamera;
    Engine::Ref<Engine::Transform> cardTransform;
    Engine::Ref<Engine::GameObject> frontCardContent;
    Engine::Ref<Engine::GameObject> backCardContent;
    Engine::Ref<Engine::Image> frameImage;
    std::shared_ptr<Engine::Sprite> unlockedFrame;
    Engine::Ref<Engine::Text> characterNameText;
    Engine::Ref<Engine::Image> characterPortraitImage;
    Engine::Ref<ChildEnabler> characterLevelEnabler;
    int characterLevel = 0;

    // Raised by every card's press.
    static inline Engine::Event<CharacterCard*> OnPress;

    int CharacterIdentifier() const { return characterIdentifier; }
    int CharacterLevel() const { return characterLevel; }
    void SetCharacterLevel(int level);

    // Shows the catalogue's fighter at its saved level (-1 when it is not owned). Throws, through
    // the catalogue, for an identifier it lacks.
    void UpdateFromCharacterIdentifier(int characterIdentifier);

    bool Interactable() const;
    void SetInteractable(bool value);
    std::string CharacterName() const;
    void SetCharacterName(const std::string& value);
    std::shared_ptr<Engine::Sprite> CharacterPortrait() const;
    // Opaque white with a sprite, fully transparent without one.
    void SetCharacterPortrait(std::shared_ptr<Engine::Sprite> sprite);

    void PressAction();
    // No fighter at all: needs no catalogue.
    void Clear();
    void SetViewingCamera(Engine::Camera* camera) { viewingCamera = camera; }
    // Rises from below into its place.
    Engine::Routine ShowMeAnimation();

    void FixedUpdate() override;

private:
    Engine::Transform& Body() const;

    int characterIdentifier = 0;
};
