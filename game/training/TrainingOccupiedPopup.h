#pragma once

#include <memory>

#include "game/navigation/Popup.h"
#include "platform/ui/Image.h"

// Says that a training slot is taken, with the fighter who trains in it.
class TrainingOccupiedPopup : public Popup {
public:
    static constexpr TemplateAttribute Template{"TrainingOccupiedPopup"};

    Engine::Ref<Engine::Image> characterImage;

    std::shared_ptr<Engine::Sprite> CharacterSprite() const {
        return characterImage ? characterImage->sprite : nullptr;
    }
    void SetCharacterSprite(std::shared_ptr<Engine::Sprite> sprite) {
        if (characterImage)
            characterImage->sprite = std::move(sprite);
    }
};
