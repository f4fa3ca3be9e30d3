/*
 * Builds a main menu in code for tests that walk from the fighter pick through the fight screen to
 * the win screen. OpenMenu registers and loads a scene whose builder fills the screen references
 * at the end of the class, and the grid and screen helpers read through them, so it has to run
 * first. Choices pass between the screens in static fields, which are reset both before and after
 * a test so that none depends on its predecessor.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/CharacterManager.h"
#include "game/content/Localization.h"
#include "game/content/StageManager.h"
#include "game/core/GameManager.h"
#include "game/fight/FightScreen.h"
#include "game/fight/WinScreen.h"
#include "game/menus/MainScreen.h"
#include "game/navigation/ScreenManager.h"
#include "game/pick/CharacterButton.h"
#include "game/pick/CharacterPickScreen.h"
#include "game/pick/SelectRandomCharacter.h"
#include "game/pick/StagePanel.h"
#include "platform/ui/UI.h"
#include "scenes/FightRoadScreens.h"
#include "scenes/UiBuild.h"
#include "support/GameFixture.h"

// A main-menu scene with the main screen, the fighter pick, the fight screen and the win
// screen of the game's scene data, over the game manager with the shipped catalogues.
class FightRoadTest : public GameFixture {
protected:
    // Fighters of the shipped catalogue whose definitions are built in.
    static constexpr int kValdrin = 10;
    static constexpr int kImara = 22;
    static constexpr int kRook = 8;
    static constexpr int kQuillon = 14;

    // Positions in the manager's screens list, so the list built in OpenMenu must keep this order:
    // kFight is 2 because the fight screen is its third entry.
    enum ScreenIndex { kMain = 0, kPick = 1, kFight = 2, kWin = 3 };

    void SetUp() override {
        GameFixture::SetUp();
        Localization::Initialize();
        Localization::SetCurrentLanguage("en");
        ResetHandOver();
        // A fixed seed makes random picks repeat from run to run.
        Engine::Random::InitState(7);
        Engine::AudioPlayLog::Clear();
    }
    void TearDown() override {
        GameFixture::TearDown();
        // The hand-over fields outlive the test: leave them as a fresh run has them.
        ResetHandOver();
    }
    static void ResetHandOver() {
        CharacterButton::player2turn = false;
        CharacterPickScreen::player1CharacterID = 0;
        CharacterPickScreen::player2CharacterID = 0;
        FightScreen::isStart = false;
        FightScreen::playerWon = false;
        FightScreen::ForgetReportedFight();
        // These two refer to controls of a loaded scene, so they are cleared rather than left
        // pointing at those of an earlier test.
        StagePanel::me.Reset();
        SelectRandomCharacter::me.Reset();
    }

    GameManager& Game() { return *GameManager::Instance(); }
    SavedData& Data() { return Game().savedData(); }
    CharacterManager& Catalogue() { return *Game().Get<CharacterManager>(); }

    // Replaces the whole list of owned fighters instead of adding to it: {{kRook, 3}} leaves Rook
    // at level 3 as the only one, and an empty list leaves none.
    void Own(std::vector<std::pair<int, int>> fighters) {
        std::vector<UnlockedCharacter> owned;
        for (auto [id, level] : fighters)
            owned.push_back({id, level, std::nullopt});
        Data().unlockedCharacters = owned;
    }

    // Loads the scene on `initial` in `mode` and lets it show that screen.
    void OpenMenu(PlayMode mode, ScreenIndex initial = kPick) {
        // Set before the scene loads, so the screens find the mode in place when they start.
        Game().gameMode = mode;
        // The builder runs when the scene loads, after this call, so it keeps its own copy of the
        // initial index. Loading the scene again points the references at the newly built screens.
        Engine::SceneManager::RegisterScene("MainMenu", [this, initial] {
            Engine::Transform* canvas = &UiBuild::Canvas("Canvas", nullptr)->transform();
            auto* manager =
                Engine::GameObject::Create("ScreenManager")->AddComponent<ScreenManager>();
            Engine::GameObject* home = UiBuild::Panel("MainScreen", canvas);
            home->AddComponent<Engine::Animator>();
            home->AddComponent<Engine::CanvasGroup>();
            main = home->AddComponent<MainScreen>();
            pick = FightRoadScreens::BuildCharacterPickScreen(canvas);
            fight = FightRoadScreens::BuildFightScreen(canvas);
            win = FightRoadScreens::BuildWinScreen(canvas);
            manager->screens = {main, pick, fight, win};
            manager->initialScreenIndex = initial;
            screens = manager;
        });
        Engine::SceneManager::LoadScene("MainMenu");
        // Built, the initial screen shown, its grid's random button started.
        Frames(4);
    }

    std::vector<CharacterButton*> Grid() const { return pick->CharacterButtons(); }
    // The grid's button of that fighter (placeholders keep the template's name).
    CharacterButton* ButtonOf(int id) {
        // The id alone does not decide, since a placeholder could match it; the button must also
        // bear the fighter's name.
        const std::string& name = Catalogue().GetCharacter(id).Name();
        for (CharacterButton* b : Grid())
            if (b->CharacterIdentifier() == id && b->name() == name)
                return b;
        // Callers must check for this before passing the result to Pressable, which dereferences
        // it.
        return nullptr;
    }
    // Finds the engine button on the component's own object, not on its children; Pressable needs
    // one to be there.
    static Engine::Button* Control(Engine::Component* c) {
        return c->gameObject().GetComponent<Engine::Button>();
    }
    static bool Pressable(Engine::Component* c) { return Control(c)->IsPressable(); }
    int PressableGridButtons() const {
        int n = 0;
        // Walks the container's direct children instead of Grid(), so a child counts by its engine
        // button, whether or not it stands for a fighter. One pressable button, one disabled and
        // one child without a button give 1.
        Engine::Transform* container = pick->charactersContainer.Get();
        for (int i = 0; i < container->childCount(); ++i)
            if (auto* b = container->GetChild(i)->gameObject().GetComponent<Engine::Button>())
                n += b->IsPressable() ? 1 : 0;
        return n;
    }
    SelectRandomCharacter* RandomButton() const {
        return pick->charactersContainer->gameObject()
            .GetComponentInChildren<SelectRandomCharacter>();
    }
    // Compare with the ScreenIndex values.
    int Current() const { return screens->currentScreenIndex; }

    // Empty until OpenMenu has loaded the scene.
    Engine::Ref<ScreenManager> screens;
    Engine::Ref<MainScreen> main;
    Engine::Ref<CharacterPickScreen> pick;
    Engine::Ref<FightScreen> fight;
    Engine::Ref<WinScreen> win;
};
