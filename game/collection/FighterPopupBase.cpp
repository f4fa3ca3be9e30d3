/*
 * Shows a fighter's card, profile texts and model in a popup. SetCharacterIdentifier drives it
 * all: the card and texts change at once, while the model is placed at once only if the fighter is
 * already downloaded. Otherwise a download is requested, and the catalogue's success event places
 * the model later. Derived popups step in through UpdateProfile and OnModelPlaced.
 */
#include "game/collection/FighterPopupBase.h"

#include "foundation/system/StringExtensions.h"
#include "game/content/CharacterManager.h"
#include "game/content/Localization.h"
#include "game/core/GameManager.h"
#include "game/fighters/SelectionParameters.h"
#include "platform/ui/LayoutGroup.h"

namespace {

CharacterManager* Catalogue() {
    GameManager* game = GameManager::Instance();
    return game != nullptr ? game->Get<CharacterManager>() : nullptr;
}

// Looks the key up first, so a fighter without an entry of its own gets the text of the unknown
// key.
std::string ProfileText(const std::string& key, const char* unknownKey) {
    const std::string text = Localization::HasString(key) ? Localization::GetString(key)
                                                          : Localization::GetString(unknownKey);
    return Extensions::System::UnescapeBasic(text);
}

// Setting a layer affects one object, so the call repeats itself down the whole tree; otherwise
// child meshes would stay on their old layers.
void SetLayer(Engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (int i = 0; i < object.transform().childCount(); ++i)
        SetLayer(object.transform().GetChild(i)->gameObject(), layer);
}

}  // namespace

std::string FighterPopupBase::StatsOf(const std::string& fighterName) {
    // A name that turns into "Iron" in Pascal case reads "Profile.Iron", and StoryOf reads
    // "Profile.Iron.Story".
    return ProfileText("Profile." + Extensions::System::ToPascalCase(fighterName),
                       "Profile.Unknown");
}

std::string FighterPopupBase::StoryOf(const std::string& fighterName) {
    return ProfileText("Profile." + Extensions::System::ToPascalCase(fighterName) + ".Story",
                       "Profile.Unknown.Story");
}

void FighterPopupBase::Awake() {
    Popup::Awake();
    // The listener is added before a fighter is set, so a download requested by UpdateModel finds
    // it in place. OnDestroy takes it off again.
    if (CharacterManager* catalogue = Catalogue())
        catalogue->OnCharacterDefinitionDownloadSuccess.Add(
            this, &FighterPopupBase::CharacterManager_OnCharacterDefinitionDownloadSuccess);
    if (characterCard) {
        // The card is only on display here and must not react to presses of its own.
        characterCard->SetInteractable(false);
        if (Engine::GameObject* tagged = Engine::Runtime::Current().FindWithTag(kPopupCameraTag))
            if (auto* camera = tagged->GetComponent<Engine::Camera>())
                characterCard->SetViewingCamera(camera);
    }
    RebuildProfileLayout();
}

void FighterPopupBase::OnDestroy() {
    // While the game shuts down the game manager may be gone; nothing is made again for this.
    auto* game = Engine::FindObjectOfType<GameManager>();
    if (game == nullptr)
        return;
    if (CharacterManager* catalogue = game->Get<CharacterManager>())
        catalogue->OnCharacterDefinitionDownloadSuccess.Remove(
            this, &FighterPopupBase::CharacterManager_OnCharacterDefinitionDownloadSuccess);
}

void FighterPopupBase::SetCharacterIdentifier(int value) {
    // Stored first, because the profile and the model, as well as the download event, all go by
    // this field.
    characterIdentifier = value;
    if (characterCard)
        characterCard->UpdateFromCharacterIdentifier(value);
    UpdateProfile();
    UpdateModel();
}

void FighterPopupBase::UpdateProfile() {
    const std::string& name = Catalogue()->GetCharacter(characterIdentifier).Name();
    if (statsText)
        statsText->text = StatsOf(name);
    if (storyText)
        storyText->text = StoryOf(name);
    // New texts can change the size of the profile, so the layout is rebuilt right after them.
    RebuildProfileLayout();
}

void FighterPopupBase::RebuildProfileLayout() {
    if (profileLayoutGroup)
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(profileLayoutGroup.Get());
}

void FighterPopupBase::UpdateModel() {
    CharacterManager* catalogue = Catalogue();
    // Either branch ends in PlaceModel: directly here, or through the success event once the
    // download is done.
    if (catalogue->IsCharacterDownloaded(characterIdentifier))
        PlaceModel(characterIdentifier);
    else
        catalogue->RetrieveFullCharacter(characterIdentifier);
}

void FighterPopupBase::CharacterManager_OnCharacterDefinitionDownloadSuccess(int fighter) {
    // Other downloads (the start-up's, another popup's) finish here too; only
    // this fighter's model belongs in this popup.
    if (fighter == characterIdentifier)
        PlaceModel(fighter);
}

void FighterPopupBase::PlaceModel(int fighter) {
    if (!characterModelHolder)
        return;
    Engine::Transform& holder = *characterModelHolder;
    // Runs from the last child to the first, so a removal cannot shift the indices still to be
    // visited. The old model goes even when the new fighter turns out to have no template, so a
    // wrong fighter is never left on show.
    for (int i = holder.childCount() - 1; i >= 0; --i)
        Engine::Destroy(&holder.GetChild(i)->gameObject());
    const auto& definition = Catalogue()->GetCharacter(fighter).CharacterDefinition();
    if (!definition || !definition->characterTemplate)
        return;
    Engine::GameObject* model = definition->characterTemplate->Instantiate(&holder);
    if (model == nullptr)
        return;
    SetLayer(*model, kModelLayer);
    SelectionParameters::ApplyTo(*model);
    // Called last, when the model already has its layer and selection parameters, so a derived
    // popup can recolour it without being overwritten here.
    OnModelPlaced(*model);
}
