#pragma once

#include <string>

#include "game/collection/CharacterCard.h"
#include "game/navigation/Popup.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// What the card popup and the profile popup share: the fighter's card, its profile texts and its
// 3-D model, which comes once the fighter's definition is downloaded.
class FighterPopupBase : public Popup {
public:
    static constexpr int kModelLayer = 14;
    static constexpr const char* kPopupCameraTag = "PopupCamera";

    Engine::Ref<CharacterCard> characterCard;
    Engine::Ref<Engine::Transform> characterModelHolder;
    Engine::Ref<Engine::RectTransform> profileLayoutGroup;
    Engine::Ref<Engine::Text> statsText;
    Engine::Ref<Engine::Text> storyText;
    int characterIdentifier = 0;

    int CharacterIdentifier() const { return characterIdentifier; }
    // Shows that fighter: its card, then its profile, then its model.
    void SetCharacterIdentifier(int value);

    // The profile texts of a fighter, in the current language (the unknown fighter's texts when
    // the table has none of its own).
    static std::string StatsOf(const std::string& fighterName);
    static std::string StoryOf(const std::string& fighterName);

protected:
    void Awake() override;
    void OnDestroy() override;
    virtual void UpdateProfile();
    // The model is in its holder.
    virtual void OnModelPlaced(Engine::GameObject& /*model*/) {}
    void RebuildProfileLayout();

private:
    void UpdateModel();
    void PlaceModel(int fighter);
    void CharacterManager_OnCharacterDefinitionDownloadSuccess(int fighter);
};
