/*
 * Lists the unlocked fighters as buttons and shows one fighter's model in the scene. OnShow
 * rebuilds the buttons; ShowSelectedCharacterInfo either shows the model at once or starts a
 * retrieval, and the manager's download success event leads to the same ShowModel. The model lives
 * under a tagged scene object and is removed on hiding and by both button actions.
 */
#include "game/training/CharacterTrainScreen.h"

#include "foundation/engine/TransformExtensions.h"
#include "game/content/CharacterManager.h"
#include "game/content/GameCharacter.h"
#include "game/content/Localization.h"
#include "game/core/GameManager.h"
#include "game/fighters/SelectionParameters.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Graphics.h"

CharacterManager* CharacterTrainScreen::Characters() const {
    GameManager* game = GameManager::Instance();
    return game != nullptr ? game->Get<CharacterManager>() : nullptr;
}

void CharacterTrainScreen::Awake() {
    BaseScreen::Awake();
    // Kept so that OnDestroy removes the handler from the same manager it was added to.
    catalogue_ = Characters();
    if (CharacterManager* characters = catalogue_.Get())
        characters->OnCharacterDefinitionDownloadSuccess.Add(
            this, &CharacterTrainScreen::CharacterManager_OnCharacterDefinitionDownloadSuccess);
}

void CharacterTrainScreen::OnDestroy() {
    // With the game manager gone, the character manager is not touched.
    if (Engine::FindObjectOfType<GameManager>() == nullptr)
        return;
    if (CharacterManager* characters = catalogue_.Get())
        characters->OnCharacterDefinitionDownloadSuccess.Remove(
            this, &CharacterTrainScreen::CharacterManager_OnCharacterDefinitionDownloadSuccess);
}

void CharacterTrainScreen::OnShow() {
    BaseScreen::OnShow();
    if (Engine::Text* name = selectedCharacterNameText.Get())
        name->text = Localization::GetString("MainMenu.Label.PickACharacter");
    Engine::Transform* holder = characterSelectionButtonHolder.Get();
    if (holder == nullptr)
        return;
    // Old buttons go first, or each showing would add another set. This precedes the manager
    // check, so without managers the list ends up empty.
    Extensions::Engine::DestroyChildren(*holder);
    CharacterManager* characters = Characters();
    GameManager* game = GameManager::Instance();
    if (characters == nullptr || game == nullptr)
        return;
    const SavedData& data = game->savedData();
    for (int id : characters->GetAllIdentifiers()) {
        if (!data.IsCharacterUnlocked(id))
            continue;
        if (Engine::GameObject* button =
                Engine::Resources::Instantiate(characterSelectionButtonTemplate))
            button->transform().SetParent(holder, false);
    }
}

void CharacterTrainScreen::OnHide() {
    BaseScreen::OnHide();
    ClearModelHolder();
}

void CharacterTrainScreen::ClearModelHolder() {
    if (Engine::Transform* holder = characterHolder.Get())
        Extensions::Engine::DestroyChildren(*holder);
}

// The name appears right away, even when the model has to wait for its download.
void CharacterTrainScreen::ShowSelectedCharacterInfo(const GameCharacter& character) {
    if (Engine::Text* name = selectedCharacterNameText.Get())
        name->text = character.Name();
    CharacterManager* characters = Characters();
    if (characters == nullptr)
        return;
    if (characters->IsCharacterDownloaded(character.Identifier()))
        ShowModel(character.Identifier());
    else
        characters->RetrieveFullCharacter(character.Identifier());
}

void CharacterTrainScreen::CharacterManager_OnCharacterDefinitionDownloadSuccess(int characterId) {
    ShowModel(characterId);
}

void CharacterTrainScreen::ShowModel(int characterId) {
    // A download can finish after the screen was hidden; a model made then would miss the clearing
    // done in OnHide.
    if (!Shown())
        return;
    // Looked up on each call, so the holder is the one tagged in the scene at that moment.
    Engine::GameObject* tagged = Engine::Runtime::Current().FindWithTag(kModelHolderTag);
    characterHolder = tagged != nullptr ? &tagged->transform() : nullptr;
    Engine::Transform* holder = characterHolder.Get();
    CharacterManager* characters = Characters();
    if (holder == nullptr || characters == nullptr)
        return;
    Extensions::Engine::DestroyChildren(*holder);
    // The previous model is already removed, so a fighter without a definition or template leaves
    // the holder empty.
    const auto& definition = characters->GetCharacter(characterId).CharacterDefinition();
    if (definition == nullptr || definition->characterTemplate == nullptr)
        return;
    Engine::GameObject* model = definition->characterTemplate->Instantiate(holder);
    if (model == nullptr)
        return;
    characterModel = model;
    // False keeps the model's local placement, so it is positioned relative to the holder instead
    // of holding its world position.
    model->transform().SetParent(holder, false);
    model->transform().localScale = Engine::Vector3(kModelScale, kModelScale, kModelScale);
    SelectionParameters::ApplyTo(*model);
    for (auto* renderer : model->GetComponentsInChildren<Engine::SkinnedMeshRenderer>()) {
        const std::shared_ptr<Engine::Shader> shader = Engine::Shader::Find(kModelShader);
        for (const auto& material : renderer->materials())
            if (material != nullptr)
                material->shader = shader;
        break;
    }
}

void CharacterTrainScreen::BackButtonAction() {
    // Cleared before the event, whose handlers may already leave the screen.
    ClearModelHolder();
    OnBackButtonPress();
}

void CharacterTrainScreen::TrainButtonAction() {
    ClearModelHolder();
}
