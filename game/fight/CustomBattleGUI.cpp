/*
 * Feeds the in-fight interface from the fighting package's callbacks and settles the player's win
 * once the fight is over. Awake fills in the portraits and names; OnGameBegin prepares the scene
 * and looks up the two special-move buttons that DoFixedUpdate then switches on and off. Round
 * announcements pass through OnNewAlert, which picks the alert to show them and fills in their
 * placeholders. Life reaches the bars through OnLifePointsChange as it changes, and through
 * SetLifeBarsAtOnce when a fight or round begins. OnGameEnd must set FightScreen::playerWon before
 * the win is counted, and saves last.
 */
#include "game/fight/CustomBattleGUI.h"

#include <cmath>

#include <fmt/format.h>

#include "game/content/CharacterManager.h"
#include "game/content/Localization.h"
#include "game/core/FightHandOver.h"
#include "game/core/GameManager.h"
#include "game/fight/BattleStatsManager.h"
#include "game/fight/FightScreen.h"
#include "game/navigation/ScreenManager.h"
#include "game/story/StoryModeManager.h"
#include "platform/fight/Package.h"
#include "platform/fight/TouchControls.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Graphics.h"

using Fight::Package;

namespace {

// The search resumes after the inserted text, so a replacement that itself contains `from` is not
// expanded again. `from` must not be empty.
void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

bool ChapterFight(GameManager& gm) {
    const StoryModeManager* story = gm.Get<StoryModeManager>();
    return story != nullptr && story->IsCombatPending();
}

bool IsOnline() {
    GameManager* gm = GameManager::Instance();
    return gm != nullptr && gm->gameMode == PlayMode::Online;
}

// A missing fighter counts as having no life left. The negated test also turns away a maximum of
// zero or NaN, so the division below has a positive divisor.
float LifeRatio(const Fight::Fighter* f) {
    if (f == nullptr || !(f->MaxLifePoints() > 0))
        return 0;
    return f->currentLifePoints / f->MaxLifePoints();
}

// Null when there is no manager, no definition or no picture; the portrait then turns fully
// transparent.
std::shared_ptr<Engine::Sprite> FightPictureOf(int characterId) {
    GameManager* gm = GameManager::Instance();
    CharacterManager* characters = gm != nullptr ? gm->Get<CharacterManager>() : nullptr;
    if (characters == nullptr)
        return nullptr;
    const auto& definition = characters->GetCharacter(characterId).CharacterDefinition();
    return definition ? definition->fightImage : nullptr;
}

void SetPortrait(CharacterPortrait* portrait, int characterId) {
    if (portrait == nullptr)
        return;
    portrait->SetCharacterSprite(FightPictureOf(characterId));
    // Life is shown by the separate life bars here, so the portrait's own bar is switched off.
    portrait->SetHealthBarActive(false);
}

// Counts a win while the achievement is still to get; the fifth unlocks it.
void CountWin(SavedData& data, std::int32_t& counter, int slot, const char* achievement) {
    // Once the achievement is recorded the counter stands still.
    if (data.Achievement(slot))
        return;
    ++counter;
    // At or above the threshold, not exactly on it, so a saved counter that is already past it
    // still unlocks on the next win. The flag set here reaches the save through OnGameEnd, which
    // saves after counting.
    if (counter >= CustomBattleGUI::kWinsForAchievement) {
        PlatformServices::GameServices::UnlockAchievement(achievement);
        data.SetAchievement(slot, true);
    }
}

// Falls back to a procedural sky when no material of that name can be loaded, and registers it
// under the same name so that later fights can load it instead of making another.
std::shared_ptr<Engine::Material> BuiltInSkybox() {
    if (auto material = Engine::Resources::Load<Engine::Material>(CustomBattleGUI::kSkybox))
        return material;
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Skybox/Procedural"));
    material->name = CustomBattleGUI::kSkybox;
    Engine::Resources::Register(CustomBattleGUI::kSkybox, material);
    return material;
}

}  // namespace

// The package's number for the fighter played on this device: 2 for the joining side of an online
// fight, 1 for the host, for offline modes and when there is no game manager.
int CustomBattleGUI::LocalPlayer() {
    GameManager* gm = GameManager::Instance();
    return gm != nullptr && gm->gameMode == PlayMode::Online && !gm->isNetworkHost ? 2 : 1;
}

void CustomBattleGUI::Awake() {
    SetPortrait(player1Portrait.Get(), FighterPicks::player1CharacterID);
    SetPortrait(player2Portrait.Get(), FighterPicks::player2CharacterID);
    for (const auto& round : rounds)
        if (Engine::GameObject* marker = round.Get())
            marker->SetActive(true);
    if (Engine::RichText* name = characterName1.Get())
        if (auto p1 = Package::GetPlayer1())
            name->text = p1->characterName;
    if (Engine::RichText* name = characterName2.Get())
        if (auto p2 = Package::GetPlayer2())
            name->text = p2->characterName;
    // The menu's screens stay out of the fight.
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->gameObject().SetActive(false);
}

void CustomBattleGUI::OnDestroy() {
    Fight::BattleGUIComponent::OnDestroy();
}

void CustomBattleGUI::OnGameBegin(Fight::CharacterPtr player1, Fight::CharacterPtr player2,
                                  Fight::StagePtr stage) {
    Fight::BattleGUIComponent::OnGameBegin(player1, player2, stage);
    if (IsOnline())
        if (Engine::GameObject* button = pauseButton.Get())
            button->SetActive(false);
    if (GameManager* gm = GameManager::Instance())
        Engine::RenderSettings::SetAmbientLight(gm->ambientColor);
    Engine::RenderSettings::SetSkybox(BuiltInSkybox());
    SetLifeBarsAtOnce();
    // A control that the touch layout lacks leaves its adapter unset, and DoFixedUpdate then skips
    // that button.
    if (Fight::TouchControls::FindControl(kButton3) != nullptr)
        button3Adapter = AdapterFor(kButton3);
    if (Fight::TouchControls::FindControl(kButton4) != nullptr)
        button4Adapter = AdapterFor(kButton4);
}

void CustomBattleGUI::OnRoundBegin(int roundNumber) {
    Fight::BattleGUIComponent::OnRoundBegin(roundNumber);
    const auto config = Package::Config();
    const Fight::Battle* battle = Package::CurrentBattle();
    // The running battle's own round count takes precedence over the configured one.
    const int totalRounds =
        battle != nullptr ? battle->Rounds().totalRounds : config->roundOptions.totalRounds;
    const Fight::LanguageOptions& texts = config->selectedLanguage;
    // With three rounds in total, rounds 1 and 2 get the ordinary text and round 3 the final one;
    // a single-round fight opens with the final text. The null character sends it to the main
    // alert.
    OnNewAlert(roundNumber < totalRounds ? texts.round : texts.finalRound, nullptr);
    SetLifeBarsAtOnce();
}

void CustomBattleGUI::OnRoundEnd(Fight::CharacterPtr winner, Fight::CharacterPtr) {
    const bool player1Won = winner != nullptr && winner == Package::GetPlayer1();
    // One marker is lit per round won: the first of the winner's that is still inactive. When all
    // are lit, nothing changes.
    for (const auto& entry : player1Won ? player1Rounds : player2Rounds) {
        Engine::GameObject* marker = entry.Get();
        if (marker != nullptr && !marker->activeSelf()) {
            marker->SetActive(true);
            break;
        }
    }
}

void CustomBattleGUI::OnLifePointsChange(float newValue, Fight::CharacterPtr character) {
    if (character == nullptr)
        return;
    GameplayBar* bar =
        character == Package::GetPlayer1() ? player1LifeBar.Get() : player2LifeBar.Get();
    // The bar takes a share, not points: 250 left of 1000 fills it to 0.25. The guard prevents a
    // division by zero.
    if (bar != nullptr && character->lifePoints > 0)
        bar->SetFillRatio(newValue / static_cast<float>(character->lifePoints));
}

void CustomBattleGUI::OnTimer(float time) {
    Fight::BattleGUIComponent::OnTimer(time);
    Engine::RichText* label = timerText.Get();
    if (label == nullptr)
        return;
    // An infinite time stands for a round without a limit. Other times are rounded up, so 0.2
    // seconds left still counts as 1 and zero appears only when the time has run out.
    if (std::isinf(time))
        label->text = "\xE2\x88\x9E";  // the infinity sign
    else
        label->text = fmt::format("{0}", std::isnan(time) ? 0.0 : std::ceil(double{time}));
}

// Alerts about a player go to that player's alert and can name the fighter and the combo; others
// go to the main alert, where only the round placeholder is filled in.
void CustomBattleGUI::OnNewAlert(const std::string& msg, Fight::CharacterPtr character) {
    Fight::BattleGUIComponent::OnNewAlert(msg, character);
    GameplayAlert* alert = mainAlert.Get();
    const Fight::Fighter* controls = nullptr;
    if (character != nullptr && character == Package::GetPlayer1()) {
        alert = player1Alert.Get();
        controls = Package::Player1Controls();
    } else if (character != nullptr && character == Package::GetPlayer2()) {
        alert = player2Alert.Get();
        controls = Package::Player2Controls();
    }
    std::string text = msg;
    if (controls != nullptr) {
        // The combo this player is landing is the one running on the opponent.
        const int combo = controls->Opponent() != nullptr ? controls->Opponent()->comboHits : 0;
        ReplaceAll(text, "%combo%", std::to_string(combo));
        // The record is this device's player's: the foe's combos are not its best.
        const int own = Package::Role() == Fight::NetworkRole::Client ? 2 : 1;
        // Reporting every alert's combo is harmless, since the statistics keep the largest. This
        // happens even if no alert is there to show the text.
        if (controls->PlayerNumber() == own)
            if (GameManager* gm = GameManager::Instance())
                if (auto* stats = gm->Get<BattleStatsManager>())
                    stats->RegisterComboCount(combo);
        ReplaceAll(text, "%character%", controls->Character()->characterName);
    }
    ReplaceAll(text, "%round%", std::to_string(Package::CurrentRound()));
    if (alert != nullptr)
        alert->EnqueueMessage(text);
}

void CustomBattleGUI::OnTimeOver() {
    Fight::BattleGUIComponent::OnTimeOver();
    if (GameplayAlert* alert = mainAlert.Get())
        alert->EnqueueMessage(Localization::GetString("TimeOut"));
    // The fighter with the smaller share of life loses, whatever the raw points: 400 of 1000 (0.4)
    // loses to 300 of 600 (0.5). Setting the loser's life to zero is what decides the round.
    Fight::Fighter* p1 = Package::Player1Controls();
    Fight::Fighter* p2 = Package::Player2Controls();
    if (p1 == nullptr || p2 == nullptr)
        return;
    // Equal ratios: player 2 loses.
    (LifeRatio(p1) < LifeRatio(p2) ? p1 : p2)->currentLifePoints = 0;
}

void CustomBattleGUI::DoFixedUpdate() {
    Fight::BattleGUIComponent::DoFixedUpdate();
    // Without gauges in the configuration the special bars are not updated here. A fighter whose
    // maximum is zero is skipped too, which avoids dividing by it.
    if (Package::Config()->guiOptions.hasGauge) {
        for (int player : {1, 2}) {
            const Fight::Fighter* f = Package::GetControls(player);
            GameplayBar* bar = player == 1 ? player1SpecialBar.Get() : player2SpecialBar.Get();
            if (f != nullptr && bar != nullptr && f->MaxGaugePoints() > 0)
                bar->SetFillRatio(f->currentGaugePoints / f->MaxGaugePoints());
        }
    }
    // The buttons follow the bar of the fighter played on this device, so a joining online player
    // is judged by player 2's bar. A missing bar counts as empty.
    const GameplayBar* local =
        LocalPlayer() == 2 ? player2SpecialBar.Get() : player1SpecialBar.Get();
    const float fill = local != nullptr ? local->FillRatio() : 0.0f;
    if (TamberButtonAdapter* adapter = button3Adapter.Get())
        adapter->SetButtonEnabled(fill >= kButton3Fill);
    if (TamberButtonAdapter* adapter = button4Adapter.Get())
        adapter->SetButtonEnabled(fill >= kButton4Fill);
    // Checked on every fixed step, so alerts queued during a pause are hidden as well.
    if (Package::IsPaused())
        if (GameplayAlert* alert = mainAlert.Get())
            alert->HideAllMessages();
}

// An online fight cannot be paused from one device. A time scale of zero means that the game is
// already stopped, so a repeated press does nothing.
void CustomBattleGUI::ShowPauseScreen() {
    if (IsOnline() || Engine::Time::timeScale() == 0)
        return;
    Package::ShowPauseScreen();
}

void CustomBattleGUI::OnGameEnd(Fight::CharacterPtr winner, Fight::CharacterPtr loser) {
    Fight::BattleGUIComponent::OnGameEnd(winner, loser);
    // The client's own fighter is the package's player 2.
    FightScreen::playerWon = winner != nullptr && winner == Package::GetPlayer(LocalPlayer());
    // Reads the result set just above, so it has to come after it.
    CheckVictoriesAchievement();
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr)
        return;
    // A lost story fight starts the opponent list again; a chapter's fight is not one of its.
    if (gm->gameMode == PlayMode::Story && !FightScreen::playerWon && !ChapterFight(*gm))
        gm->savedData().currentChapterIdentifier = 1;
    // Comes last so that the win counter, the achievement flag and the chapter reset are saved
    // together.
    gm->SaveGame();
}

void CustomBattleGUI::CheckVictoriesAchievement() {
    GameManager* gm = GameManager::Instance();
    if (!FightScreen::playerWon || gm == nullptr)
        return;
    SavedData& data = gm->savedData();
    // An online win goes to the online counter alone, whatever the difficulty; wins in the other
    // modes count towards the difficulty they were fought at.
    if (gm->gameMode == PlayMode::Online) {
        CountWin(data, data.onlineGamesWon, SavedData::ACHIEVEMENT_ONLINE, kOnlineAchievement);
        return;
    }
    switch (gm->dificultyLevel) {
        case DificultyLevel::Normal:
            CountWin(data, data.normalGamesWon, SavedData::ACHIEVEMENT_CASUAL, kNormalAchievement);
            break;
        case DificultyLevel::Hero:
            CountWin(data, data.heroGamesWon, SavedData::ACHIEVEMENT_HERO, kHeroAchievement);
            break;
        case DificultyLevel::God:
            CountWin(data, data.godGamesWon, SavedData::ACHIEVEMENT_GOD, kGodAchievement);
            break;
        default:
            break;
    }
}

// Jumps the bars to the fighters' current life instead of going through SetFillRatio; a fighter
// that is not there yet leaves its bar empty.
void CustomBattleGUI::SetLifeBarsAtOnce() {
    if (GameplayBar* bar = player1LifeBar.Get())
        bar->SetFillImmediate(LifeRatio(Package::Player1Controls()));
    if (GameplayBar* bar = player2LifeBar.Get())
        bar->SetFillImmediate(LifeRatio(Package::Player2Controls()));
}

// The first adapter with that control name wins; null when none carries it.
TamberButtonAdapter* CustomBattleGUI::AdapterFor(const char* controlName) const {
    for (TamberButtonAdapter* adapter : GetComponentsInChildren<TamberButtonAdapter>(true))
        if (adapter->controlName == controlName)
            return adapter;
    return nullptr;
}
