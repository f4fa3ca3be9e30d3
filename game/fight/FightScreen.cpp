/*
 * Shows both fighters before a fight and again after it, and leads from one to the other. The flag
 * isStart tells introduction from result and decides the phrases, the caption, the payment and
 * what the caption button does. Refresh redraws everything from FighterPicks; a fighter not yet
 * downloaded is filled in later by the catalogue's event, through the same method as one already
 * there. Pressing the button asks FightManager for the fight, moves the story to its next
 * opponent, or goes back to the main screen.
 */
#include "game/fight/FightScreen.h"

#include <algorithm>

#include "game/content/CharacterManager.h"
#include "game/content/Localization.h"
#include "game/content/StageManager.h"
#include "game/core/GameManager.h"
#include "game/fight/FightManager.h"
#include "game/fight/PhraseMarkup.h"
#include "game/fight/WinScreen.h"
#include "game/menus/HomeScreen.h"
#include "game/navigation/ScreenManager.h"
#include "game/pick/CharacterPickScreenBase.h"
#include "game/pick/StagePanel.h"
#include "platform/services/GameServices.h"

namespace {

constexpr double kCaptionDelaySeconds = 1.0;
constexpr double kFightDelaySeconds = 0.66;

CharacterManager* Catalogue() {
    GameManager* game = GameManager::Instance();
    return game != nullptr ? game->Get<CharacterManager>() : nullptr;
}

bool StoryMode() {
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->gameMode == PlayMode::Story;
}

// Points into the pick screen's own list, so it is fetched anew for each use rather than kept.
// Null means there is no pick screen.
const std::vector<int>* StoryOpponents() {
    ScreenManager* screens = ScreenManager::Instance();
    const CharacterPickScreenBase* pick =
        screens != nullptr ? screens->FindScreen<CharacterPickScreenBase>() : nullptr;
    return pick != nullptr ? &pick->storyChaptersCharacterIdentifiers : nullptr;
}

void SwitchToMain() {
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->SwitchToScreenThatIs<HomeScreen>();
}

}  // namespace

// The leading colons matter: without them the name would find this member itself and the call
// would never end.
std::string FightScreen::PhraseMarkup(const std::string& fighterName, const std::string& phrase) {
    return ::PhraseMarkup(fighterName, phrase);
}

// playerWon speaks for the player of this device, who is player 2 on an online client. A client
// that wins has playerWon true, so player 1 lost and the result is false.
bool FightScreen::Player1Won() {
    const GameManager* game = GameManager::Instance();
    const bool client =
        game != nullptr && game->gameMode == PlayMode::Online && !game->isNetworkHost;
    return client ? !playerWon : playerWon;
}

// Difficulty 0 pays 1 gem and difficulty 4 pays 5. Values outside that range are clamped, and
// without a game manager the bonus is 1.
int FightScreen::WinBonus() {
    const GameManager* game = GameManager::Instance();
    const int level = game != nullptr ? static_cast<int>(game->dificultyLevel) : 0;
    return std::clamp(level, 0, 4) + 1;
}

void FightScreen::Awake() {
    BaseScreen::Awake();
    if (CharacterManager* catalogue = Catalogue()) {
        catalogue_ = catalogue;
        catalogue->OnCharacterDefinitionDownloadSuccess.Add(this,
                                                            &FightScreen::OnCharacterRetrieved);
    }
}

void FightScreen::OnDestroy() {
    // Uses the reference kept by Awake instead of a new lookup, so the handler is removed from the
    // very object it was added to.
    if (CharacterManager* catalogue = catalogue_.Get())
        catalogue->OnCharacterDefinitionDownloadSuccess.Remove(this,
                                                               &FightScreen::OnCharacterRetrieved);
}

void FightScreen::OnEnable() {
    Refresh();
}

void FightScreen::SetUp() {
    Refresh();
}

// The routine runs on the screen manager, so it does not depend on the screen that is just being
// hidden.
void FightScreen::OnHide() {
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->StartRoutine(screens->FightScreenReSetUp());
}

// Reached from both OnEnable and SetUp, so it has to bear being run again for the same fight; the
// payment at its end is guarded by its own flag.
void FightScreen::Refresh() {
    // An older delay must be stopped first. With refreshes at 0 and 0.6 seconds, the first routine
    // would otherwise show the button at 1.0 instead of 1.6.
    if (captionRoutine_)
        StopRoutine(captionRoutine_);
    captionRoutine_ = StartRoutine(StartShowingCaption());
    // A fight being introduced has nothing to pay until it is reported.
    if (isStart)
        ForgetReportedFight();

    CharacterManager* catalogue = Catalogue();
    if (catalogue == nullptr)
        return;
    const int player1 = FighterPicks::player1CharacterID;
    const int player2 = FighterPicks::player2CharacterID;
    catalogue->GetCharacter(player1);
    catalogue->GetCharacter(player2);

    if (Engine::Text* label = title.Get())
        label->text = StoryMode() ? Localization::GetString("FightMode.Story.Title") + " #" +
                                        std::to_string(ChapterNumber(player2))
                                  : std::string("Versus");
    std::string caption = Localization::GetString(isStart ? "FightMode.Story.StartFight"
                                                          : "FightMode.Story.Continue");
    // The outcome counts only on the result; during an introduction playerWon may still hold the
    // value of an earlier fight.
    if (!playerWon && !isStart)
        caption = Localization::GetString("FightMode.Story.BackToMain");
    if (Engine::Text* label = captionText.Get())
        label->text = caption;

    // If both sides picked the same fighter, the id comes up twice; each pass fills both sides
    // with the same content, so the repeat does no harm.
    for (const int id : {player1, player2}) {
        if (catalogue->IsCharacterDownloaded(id))
            OnCharacterRetrieved(id);
        else
            catalogue->RetrieveFullCharacter(id);
    }
    ReceiveGems();
}

Engine::Routine FightScreen::StartShowingCaption() {
    if (Engine::GameObject* button = captionButton.Get())
        button->SetActive(false);
    co_await Engine::WaitForSeconds(kCaptionDelaySeconds);
    // The button is resolved again because it may have been destroyed during the wait.
    if (Engine::GameObject* button = captionButton.Get())
        button->SetActive(true);
}

// The catalogue reports each finished download here, including fighters who are not on this
// screen; those match neither id below and change nothing.
void FightScreen::OnCharacterRetrieved(int characterId) {
    CharacterManager* catalogue = Catalogue();
    if (catalogue == nullptr || !catalogue->IsCharacterAvailable(characterId))
        return;
    const GameCharacter& fighter = catalogue->GetCharacter(characterId);
    const auto& definition = fighter.CharacterDefinition();
    if (!definition)
        return;
    auto show = [&](Engine::Text* text, Engine::Image* image, bool won) {
        // Before the fight the won argument is ignored, as both fighters speak their opening
        // phrase.
        const std::string& key = isStart ? definition->startFightPhrase
                                 : won   ? definition->winFightPhrase
                                         : definition->loseFightPhrase;
        if (text != nullptr)
            text->text = PhraseMarkup(fighter.Name(), Localization::GetString(key));
        if (image != nullptr)
            image->sprite = definition->fightImage;
    };
    const bool player1Won = Player1Won();
    if (characterId == FighterPicks::player1CharacterID)
        show(player1Text.Get(), player1Image.Get(), player1Won);
    // A second test rather than an else, because both players may have the same fighter and then
    // both sides need filling.
    if (characterId == FighterPicks::player2CharacterID)
        show(player2Text.Get(), player2Image.Get(), !player1Won);
}

void FightScreen::ReceiveGems() {
    if (!isStart)
        PayWinBonus();
}

void FightScreen::PayWinBonus() {
    // Lets a reported fight be settled once, however often the result is refreshed. If the game
    // manager is missing, the flag stays set and a later refresh can still pay.
    if (!winBonusDue)
        return;
    GameManager* game = GameManager::Instance();
    if (game == nullptr)
        return;
    // A lost fight settles its report too: a later refresh must not pay for another mode's win.
    winBonusDue = false;
    if (!playerWon)
        return;
    game->savedData().AddGems(WinBonus());
    // Stored at once: gems won must not be lost with a game closed on its result.
    game->SaveGame();
}

// Chapters count from 1. With opponents 7, 3 and 9, fighter 3 is chapter 2; a fighter not in the
// list gets the list's size, here 3, and without a list the number is 0.
int FightScreen::ChapterNumber(int characterId) const {
    const std::vector<int>* opponents = StoryOpponents();
    if (opponents == nullptr)
        return 0;
    const auto at = std::find(opponents->begin(), opponents->end(), characterId);
    return at == opponents->end() ? static_cast<int>(opponents->size())
                                  : static_cast<int>(at - opponents->begin()) + 1;
}

void FightScreen::OnPressCaption() {
    Engine::Log::InfoFormat("FightScreen.isStart: {0}", isStart);
    GameManager* game = GameManager::Instance();
    if (game == nullptr)
        return;
    SavedData& data = game->savedData();
    if (isStart) {
        StartRoutine(StartFight());
        if (StoryMode())
            data.storyModePlayerCharacterIdentifier = FighterPicks::player1CharacterID;
        return;
    }
    // A lost story fight leaves the chapter counter untouched, so the story does not move on.
    if (!StoryMode() || !playerWon) {
        SwitchToMain();
        return;
    }

    // Set before any switch of screens, so that the next refresh presents an introduction and not
    // a result.
    isStart = true;
    const std::vector<int>* opponents = StoryOpponents();
    const int count = opponents != nullptr ? static_cast<int>(opponents->size()) : 0;
    // A reference into the saved data: changing it changes what SaveGame stores.
    std::int32_t& chapter = data.currentChapterIdentifier;
    if (count == 0) {
        SwitchToMain();
        return;
    }
    // The counter is the number of the chapter just won, so it equals the count after the last
    // opponent. The achievement is unlocked only while the saved data does not have it yet.
    if (chapter == count) {
        if (!data.Achievement(SavedData::ACHIEVEMENT_STORY_LEGEND)) {
            PlatformServices::GameServices::UnlockAchievement(kStoryLegendAchievement);
            data.SetAchievement(SavedData::ACHIEVEMENT_STORY_LEGEND, true);
        }
        // A completed story starts again from its first opponent.
        chapter = 1;
        game->SaveGame();
        // The victory is shown where the scene has a win screen; it leads to the main screen.
        ScreenManager* screens = ScreenManager::Instance();
        if (screens != nullptr && screens->FindScreen<WinScreen>() != nullptr)
            screens->SwitchToScreenThatIs<WinScreen>();
        else
            SwitchToMain();
        return;
    }
    // A counter outside the list (damaged, or past a completed story) starts the story again.
    if (chapter < 1 || chapter > count)
        chapter = 0;
    // Since chapters count from 1 and the list from 0, the number of the chapter just won is the
    // index of the next opponent. After chapter 1 of 3, index 1 is the second opponent and the
    // counter becomes 2. A restarted story takes index 0 and ends up at 1. The pick must be set
    // before the switch, because the refreshed screen reads it.
    FighterPicks::player2CharacterID = (*opponents)[static_cast<std::size_t>(chapter)];
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->SwitchToScreen<FightScreen>();
    chapter += 1;
    // Stored with the chapter it shows: a game closed now comes back to it.
    game->SaveGame();
}

Engine::Routine FightScreen::StartFight() {
    if (Engine::Animator* a = animator.Get())
        a->SetTrigger("Fight");
    co_await Engine::WaitForSeconds(kFightDelaySeconds);
    // Fetched only after the wait, as a pointer taken before it might no longer be valid.
    GameManager* game = GameManager::Instance();
    if (game == nullptr)
        co_return;
    int stage = 0;
    // The stage chosen on the panel wins; without a panel one is drawn at random, with the size of
    // the stage set as the bound, or 0 if there is no set.
    if (const StagePanel* panel = StagePanel::me.Get()) {
        stage = panel->currentStage;
    } else {
        StageManager* stages = game->Get<StageManager>();
        stage = Engine::Random::Range(
            0, stages != nullptr && stages->stageSet ? stages->stageSet->Count() : 0);
    }
    FightManager* fights = game->Get<FightManager>();
    if (fights == nullptr) {
        Engine::Log::Error("FightScreen: there is no fight manager to ask for the fight");
        co_return;
    }
    // Difficulty 0 makes the foe level 1 and difficulty 4 makes it level 5, the highest the fight
    // manager accepts. The override is set before the request so that it already holds when the
    // launch works out life points from the levels. The request returns at once, and the fight
    // manager carries on from there.
    fights->SetFoeCustomLevel(static_cast<int>(game->dificultyLevel) + 1);
    fights->RequestFight(FighterPicks::player1CharacterID, FighterPicks::player2CharacterID, stage);
}
