/*
 * Reads the questionnaire's starter trio once in Start and fills one place for each fighter.
 * Places whose definition is already downloaded are filled at once; for the others a download is
 * requested if none is pending, and the catalogue's success event fills them later. The flags in
 * placed_ record which places are done, and the event handler is dropped when the last one is. A
 * select click opens the starter popup for the fighter at that place.
 */
#include "game/startup/HeroSelection.h"

#include <algorithm>

#include "game/content/CharacterManager.h"
#include "game/core/GameManager.h"
#include "game/navigation/PopupManager.h"
#include "game/startup/FirstCharacterPopUp.h"

namespace {

// Null without a game manager; Start then logs an error and leaves the places empty.
CharacterManager* Catalogue() {
    GameManager* gameManager = GameManager::Instance();
    return gameManager != nullptr ? gameManager->Get<CharacterManager>() : nullptr;
}

// A pending request is matched by its first item, the fighter id.
bool LoadUnderWay(const CharacterManager& characters, int characterId) {
    return std::any_of(characters.pendingRequests.begin(), characters.pendingRequests.end(),
                       [characterId](const auto& pair) { return pair.Item1() == characterId; });
}

}  // namespace

void HeroSelection::Start() {
    const QuestionsMode* questions = QuestionsMode::me.Get();
    heroOptions = questions != nullptr ? questions->InitialCharacters() : std::nullopt;
    if (!heroOptions) {
        Engine::Log::Warning("HeroSelection: the questionnaire gave no starter fighters.");
        return;
    }
    CharacterManager* characters = Catalogue();
    if (characters == nullptr) {
        Engine::Log::Error("HeroSelection: there is no fighter catalogue.");
        return;
    }
    bool waiting = false;
    for (std::size_t place = 0; place < heroOptions->size(); ++place) {
        if (PlaceModel(*characters, place))
            continue;
        waiting = true;
        // The start-up download normally brings the starters; ask only if nothing is coming.
        const int id = (*heroOptions)[place];
        if (!LoadUnderWay(*characters, id))
            characters->RetrieveFullCharacter(id);
    }
    // With all places filled at once, nothing is subscribed and waitingOn_ stays empty.
    if (waiting) {
        waitingOn_ = characters;
        characters->OnCharacterDefinitionDownloadSuccess.Add(
            this, &HeroSelection::CharacterManager_OnCharacterDefinitionDownloadSuccess);
    }
}

// Safe to repeat for a filled place: the flag stops a second model from being created under the
// holder.
bool HeroSelection::PlaceModel(CharacterManager& characters, std::size_t place) {
    if (placed_[place])
        return true;
    const int id = (*heroOptions)[place];
    if (!characters.IsCharacterDownloaded(id))
        return false;
    // Marked before the holder, template and model are checked. A place lacking one of them still
    // counts as done, so it cannot keep the event subscription alive.
    placed_[place] = true;
    if (place < heroNames.size())
        if (Engine::Text* name = heroNames[place].Get())
            name->text = characters.GetCharacter(id).Name();
    Engine::Transform* holder = place < heroHolders.size() ? heroHolders[place].Get() : nullptr;
    const auto& definition = characters.GetCharacter(id).CharacterDefinition();
    if (holder == nullptr || !definition->characterTemplate)
        return true;
    Engine::GameObject* model = definition->characterTemplate->Instantiate(holder);
    if (model == nullptr)
        return true;
    // Local values are relative to the holder, so the model takes the holder's position, rotation
    // and scale.
    Engine::Transform& t = model->transform();
    t.localScale = Engine::Vector3::One();
    t.localPosition = Engine::Vector3::Zero();
    t.localRotation = Engine::Quaternion::Identity();
    return true;
}

void HeroSelection::CharacterManager_OnCharacterDefinitionDownloadSuccess(int characterId) {
    CharacterManager* characters = waitingOn_.Get();
    if (characters == nullptr || !heroOptions)
        return;
    // Recomputed over all places on each event. If 0 and 2 were filled in Start, the event for the
    // fighter at 1 makes this true and ends the subscription.
    bool all = true;
    for (std::size_t place = 0; place < heroOptions->size(); ++place) {
        if ((*heroOptions)[place] == characterId)
            PlaceModel(*characters, place);
        all = all && placed_[place];
    }
    if (all)
        Unsubscribe();
}

void HeroSelection::OnClickSelect(int buttonNumber) {
    // The options may be absent when Start found no trio. With three of them, 0 to 2 pass and 3 is
    // rejected.
    if (!heroOptions || buttonNumber < 0 || buttonNumber >= static_cast<int>(heroOptions->size()))
        return;
    PopupManager* popups = PopupManager::Instance();
    FirstCharacterPopUp* popup =
        popups != nullptr ? popups->ShowPopup<FirstCharacterPopUp>() : nullptr;
    if (popup != nullptr)
        popup->SetCharacterIdentifier((*heroOptions)[static_cast<std::size_t>(buttonNumber)]);
}

void HeroSelection::OnDestroy() {
    // Only while the catalogue is still there: leaving never builds the managers again.
    Unsubscribe();
}

// Resetting the reference makes a second call do nothing, as when the object is destroyed after
// all places were filled.
void HeroSelection::Unsubscribe() {
    if (CharacterManager* characters = waitingOn_.Get())
        characters->OnCharacterDefinitionDownloadSuccess.Remove(
            this, &HeroSelection::CharacterManager_OnCharacterDefinitionDownloadSuccess);
    waitingOn_.Reset();
}
