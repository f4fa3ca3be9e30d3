/*
 * Runs one fighter cell of the pick grid, from showing its portrait and stars to turning a press
 * into a preview or a final pick. Offline a press is stored in FighterPicks at once; online only
 * the final pick is, and OnlinePairing then hands it to this device's side. The selection picture
 * takes its own path: a fighter already downloaded goes straight to OnCharacterRetrieved, another
 * arrives there through the catalogue's download event. The visibility of innerSelector and
 * outerSelector is the state that SelectPlayer, SetSelected, DeselectPlayer and FadeOff share, so
 * the order of frame changes and SetSelected calls matters.
 */
#include "game/pick/CharacterButton.h"

#include <algorithm>

#include "game/content/AudioManager.h"
#include "game/content/CharacterManager.h"
#include "game/core/FightHandOver.h"
#include "game/core/GameManager.h"
#include "game/online/OnlinePairing.h"
#include "game/pick/CharacterPickScreenBase.h"

namespace {

constexpr float kSelectedScale = 0.8f;
constexpr float kBlinkScale = 0.88f;
constexpr double kBlinkSeconds = 0.33;
constexpr float kBlinkBudget = 1.66f;
constexpr float kBlinkStep = 0.33f;
constexpr float kFadeStep = 0.05f;

CharacterManager* Catalogue() {
    GameManager* game = GameManager::Instance();
    return game != nullptr ? game->Get<CharacterManager>() : nullptr;
}

bool IsShowing(const Engine::Ref<Engine::GameObject>& object) {
    return object && object->activeSelf();
}

void SetActive(Engine::Component* component, bool value) {
    if (component != nullptr)
        component->gameObject().SetActive(value);
}

// Looping is switched off before the clip starts, so that a selection sound does not repeat.
void PlayAmbient(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->SetAmbientSoundLoop(false);
        audio->PlayAmbientSound(clip);
    }
}

}  // namespace

void CharacterButton::Awake() {
    if (CharacterManager* catalogue = Catalogue()) {
        catalogue_ = catalogue;
        catalogue->OnCharacterDefinitionDownloadSuccess.Add(this,
                                                            &CharacterButton::OnCharacterRetrieved);
    }
}

// Uses the catalogue remembered in Awake, so the handler is removed from the same object it was
// added to without asking the game manager again.
void CharacterButton::OnDestroy() {
    if (CharacterManager* catalogue = catalogue_.Get())
        catalogue->OnCharacterDefinitionDownloadSuccess.Remove(
            this, &CharacterButton::OnCharacterRetrieved);
}

// A screen assigned to pickScreen wins; otherwise it is looked up from this button, and callers
// handle a null result.
CharacterPickScreenBase* CharacterButton::Screen() const {
    if (CharacterPickScreenBase* screen = pickScreen.Get())
        return screen;
    return CharacterPickScreenBase::Of(*this);
}

void CharacterButton::SetCharacterIdentifier(int value) {
    CharacterManager* catalogue = Catalogue();
    if (catalogue == nullptr)
        return;
    const GameCharacter& fighter = catalogue->GetCharacter(value);
    if (Engine::Image* image = characterImage.Get())
        image->sprite = fighter.Portrait();
    // The text front end shows a control without a label by its object's name.
    gameObject().SetName(fighter.Name());
    // Catalogue() returned an object, so the game manager exists here. Stars begin above level 3:
    // level 5 gives 2 and shows children 0 and 1 of each row, while level 3 or lower gives 0 and
    // hides them all.
    const int level = GameManager::Instance()->savedData().GetCharacterLevel(value);
    const int stars = std::max(0, level - 3);
    for (const auto& holder : {starHolder1, starHolder2})
        if (Engine::Transform* row = holder.Get())
            for (int i = 0; i < row->childCount(); ++i)
                row->GetChild(i)->gameObject().SetActive(i < stars);
    if (Engine::Transform* row = starHolder1.Get())
        row->gameObject().SetActive(true);
    characterIdentifier = value;
    hasFighter_ = true;
}

// The cell shrinks to 0.8 only when it is selected and the outer frame is showing; with the inner
// frame alone it keeps full size. starHolder1 is the star row for the unselected state and
// starHolder2 the one for the selected state.
void CharacterButton::SetSelected(bool value) {
    const float scale = value && IsShowing(outerSelector) ? kSelectedScale : 1.0f;
    transform().localScale = Engine::Vector3(scale, scale, scale);
    if (Engine::Transform* row = starHolder1.Get())
        row->gameObject().SetActive(!value);
    if (Engine::Transform* row = starHolder2.Get())
        row->gameObject().SetActive(value);
    selected = value;
}

void CharacterButton::ShowDefinitionOrRequest(int id) {
    CharacterManager* catalogue = Catalogue();
    if (catalogue == nullptr)
        return;
    if (catalogue->IsCharacterDownloaded(id))
        OnCharacterRetrieved(id);
    else
        catalogue->RetrieveFullCharacter(id);
}

void CharacterButton::SelectPlayer(bool goStageSelection) {
    CharacterPickScreenBase* screen = Screen();
    GameManager* game = GameManager::Instance();
    CharacterManager* catalogue = Catalogue();
    if (screen == nullptr || game == nullptr || catalogue == nullptr)
        return;
    // Once the last pick of the grid is made, nothing may replace it.
    if (screen->PicksComplete())
        return;

    PlayAmbient(screen->uiSelection);

    // Read once, because player2turn is set further down. The story test near the end must still
    // know who made this pick; reading the field there would end the method before the foe is set.
    const bool secondPlayer = player2turn;
    const bool online = game->gameMode == PlayMode::Online;
    // The first pick on a cell takes the inner frame. If that is already showing, as when both
    // players choose the same fighter, the outer frame is used and both stay visible.
    Engine::GameObject* frame =
        IsShowing(innerSelector) ? outerSelector.Get() : innerSelector.Get();
    Engine::Text* nameLabel = secondPlayer ? screen->p2SelectedCharacterNameText.Get()
                                           : screen->p1SelectedCharacterNameText.Get();
    Engine::Image* display = secondPlayer ? screen->p2SelectedCharacterDisplay.Get()
                                          : screen->p1SelectedCharacterDisplay.Get();
    const std::shared_ptr<Engine::Sprite>& framePicture =
        !secondPlayer ? p1Image : (online ? p2Image : comImage);

    if (nameLabel != nullptr)
        nameLabel->text = catalogue->GetCharacter(characterIdentifier).Name();
    // The screen learns which side holds this fighter before the definition is asked for, since a
    // downloaded fighter reaches ShowSelectionImage within the next call.
    screen->SetPictureFighter(secondPlayer, characterIdentifier);
    ShowDefinitionOrRequest(characterIdentifier);

    if (frame != nullptr) {
        if (auto* frameImage = frame->GetComponent<Engine::Image>())
            frameImage->sprite = framePicture;
    }
    SetActive(display, true);
    SetActive(nameLabel, true);
    if (frame != nullptr)
        frame->SetActive(true);

    if (online) {
        // An online preview changes only what this device shows: nothing is stored or sent, and
        // the grid stays open for another press.
        if (!goStageSelection) {
            SetSelected(true);
            return;
        }
        // The joining device's fighter is player 2: player 1 is the host's.
        if (game->isNetworkHost)
            FighterPicks::player1CharacterID = characterIdentifier;
        else
            FighterPicks::player2CharacterID = characterIdentifier;
        OnlinePairing::HandOverPick(*game, characterIdentifier);
        // One ready message per pairing: the grid stays locked from here on.
        screen->MarkPicksComplete();
        screen->MakeButtonsInteractable();
        return;
    }

    // Offline even a preview is stored; a later press by the same player overwrites it.
    if (secondPlayer)
        FighterPicks::player2CharacterID = characterIdentifier;
    else
        FighterPicks::player1CharacterID = characterIdentifier;

    if (!goStageSelection) {
        SetSelected(true);
        return;
    }
    if (secondPlayer) {
        screen->MarkPicksComplete();
        screen->FadeInTransition();
        screen->HideButtons();
    }
    // This follows the frame's activation because SetSelected reads outerSelector to choose the
    // scale.
    SetSelected(true);
    player2turn = true;

    // In versus, player 1's pick ends here with the grid still open, and player 2's pick completes
    // it. In story mode player 1's pick goes on, and the first listed opponent becomes player 2
    // without a second press.
    if (secondPlayer || game->gameMode != PlayMode::Story)
        return;
    const std::vector<int>& opponents = screen->storyChaptersCharacterIdentifiers;
    if (opponents.empty()) {
        // Without opponents in the scene, player 2 picks the foe as in versus.
        Engine::Log::Error("CharacterPickScreen: the story has no opponents");
        return;
    }
    const int foe = opponents.front();
    if (Engine::Text* foeName = screen->p2SelectedCharacterNameText.Get())
        foeName->text = catalogue->GetCharacter(foe).Name();
    screen->SetPictureFighter(true, foe);
    ShowDefinitionOrRequest(foe);
    FighterPicks::player2CharacterID = foe;
    SetActive(screen->p2SelectedCharacterDisplay.Get(), true);
    SetActive(screen->p2SelectedCharacterNameText.Get(), true);
    screen->MarkPicksComplete();
    screen->FadeInTransition();
    screen->HideButtons();
}

void CharacterButton::DeselectPlayer() {
    CharacterPickScreenBase* screen = Screen();
    const bool outer = IsShowing(outerSelector);
    Engine::GameObject* frame = outer ? outerSelector.Get() : innerSelector.Get();
    if (screen != nullptr) {
        screen->SetPictureFighter(player2turn, -1);
        SetActive(player2turn ? screen->p2SelectedCharacterDisplay.Get()
                              : screen->p1SelectedCharacterDisplay.Get(),
                  false);
        SetActive(player2turn ? screen->p2SelectedCharacterNameText.Get()
                              : screen->p1SelectedCharacterNameText.Get(),
                  false);
    }
    if (frame != nullptr)
        frame->SetActive(false);
    // The outer frame is removed first. If it was showing, the cell stays selected for the inner
    // frame and returns to full scale, since the outer one is now hidden; otherwise the inner
    // frame was removed and the cell becomes unselected.
    SetSelected(outer);
}

// The download event reaches every subscribed button, so each one filters by id. hasFighter_ keeps
// a button that was never given a fighter from matching on its initial identifier.
void CharacterButton::OnCharacterRetrieved(int id) {
    CharacterPickScreenBase* screen = Screen();
    if (screen == nullptr)
        return;
    const std::vector<int>& opponents = screen->storyChaptersCharacterIdentifiers;
    const bool storyFoe = !opponents.empty() && id == opponents.front();
    // The picture goes to the side that picked the fighter, even when the turn has passed.
    if (storyFoe || (hasFighter_ && id == characterIdentifier))
        screen->ShowSelectionImage(id);
}

Engine::Routine CharacterButton::FadeOff() {
    // Visibility is captured before blinking, because the passes hide the frames themselves and a
    // later reading would miss them.
    const bool innerOn = IsShowing(innerSelector);
    const bool outerOn = IsShowing(outerSelector);
    if (innerOn || outerOn) {
        co_await Engine::WaitForSeconds(kBlinkSeconds);
        CharacterPickScreenBase* screen = Screen();
        for (float budget = kBlinkBudget; budget > 0; budget -= kBlinkStep) {
            transform().localScale = Engine::Vector3(kBlinkScale, kBlinkScale, kBlinkScale);
            bool cameBack = false;
            for (const auto& [on, frame] :
                 {std::pair{innerOn, innerSelector}, std::pair{outerOn, outerSelector}}) {
                if (!on || !frame)
                    continue;
                const bool show = !frame->activeSelf();
                frame->SetActive(show);
                cameBack = cameBack || show;
            }
            // Of the six passes, the second, fourth and sixth show the frames again, so the sound
            // plays three times, once per pass even if both frames return.
            if (cameBack && screen != nullptr)
                PlayAmbient(screen->uiSelection2);
            co_await Engine::WaitForSeconds(kBlinkSeconds);
        }
        co_return;
    }
    std::vector<Engine::Image*> images = GetComponentsInChildren<Engine::Image>();
    if (images.empty())
        co_return;
    Engine::Ref<Engine::Image> first = images.front();
    // References replace the raw pointers because images may be destroyed between steps; each is
    // tested before use.
    std::vector<Engine::Ref<Engine::Image>> all(images.begin(), images.end());
    // The first image's alpha decides when the fade ends. From 1.0 in steps of 0.05 that takes
    // about 20 fixed steps, and the clamp keeps fainter images from going below 0.
    while (first && first->color.a > 0) {
        for (const auto& image : all)
            if (image)
                image->color.a = std::max(0.0f, image->color.a - kFadeStep);
        co_await Engine::NextFixedStep();
    }
}
