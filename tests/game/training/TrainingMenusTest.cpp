/*
 * Drives the gym, versus and character training screens through a running game and checks which
 * buttons exist, where they lead, what their labels say and how a fighter's model is put on
 * display. Each test enters the main menu before it fetches a screen with ScreenOf. Buttons are
 * looked up by the name of their object, so a renamed button fails these tests even if it still
 * works. Effects that need time are read after Frames has run the game on, while the handlers
 * called by index are checked at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "game/content/CharacterManager.h"
#include "game/menus/MainScreen.h"
#include "game/training/CharacterTrainScreen.h"
#include "game/training/GymScreen.h"
#include "game/training/VersusMenuScreen.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Graphics.h"
#include "tests/game/menus/MenuTestSupport.h"

namespace {

// Declared ahead of its definition because PressBackOn, inside the class below, already calls it.
Engine::Button* ButtonNamed(const Engine::Component& screen, const std::string& name);

class TrainingMenusTest : public MenuFixture {
protected:
    // The character comes back const, but its definition is reached through a pointer, which lets
    // a test swap the model template in it.
    static const GameCharacter& Catalogue(int id) {
        return GameManager::Instance()->Get<CharacterManager>()->GetCharacter(id);
    }
    // The screen is shown, and its back button leads to the main screen.
    template <typename S>
    void PressBackOn() {
        // One helper serves several screens, so the type's name tells which of them a failure
        // belongs to.
        SCOPED_TRACE(typeid(S).name());
        Screens()->SwitchToScreen<S>();
        Frames(30);
        ASSERT_EQ(Screens()->currentScreen.Get(), ScreenOf<S>());
        Engine::Button* back = ButtonNamed(*ScreenOf<S>(), "BackButton");
        // A failed ASSERT leaves this helper but not the test that called it, so the screens after
        // it are still tried.
        ASSERT_NE(back, nullptr);
        ASSERT_TRUE(back->Press());
        Frames(30);
        EXPECT_EQ(Shown(), "MainScreen");
    }
};

// Indices 0 to 2 of the gym and 0 to 1 of the versus menu have an event of their own. The gym's 3
// and -1 and the versus menu's 2 fall through to back, which is why "gym back" is expected twice
// in a row.
TEST_F(TrainingMenusTest, MenuItemsRaiseTheirEventsAndAnyOtherIndexGoesBack) {
    EnterMainMenu(GameScreen::Main);
    auto* gym = ScreenOf<GymScreen>();
    auto* versus = ScreenOf<VersusMenuScreen>();
    ASSERT_NE(gym, nullptr);
    ASSERT_NE(versus, nullptr);
    std::vector<std::string> raised;
    gym->OnPracticeButtonPressed.Add([&] { raised.push_back("practice"); });
    gym->OnTrainButtonPressed.Add([&] { raised.push_back("train"); });
    gym->OnTrainSkipButtonPressed.Add([&] { raised.push_back("skip"); });
    gym->OnBackButtonPressed.Add([&] { raised.push_back("gym back"); });
    // Handlers subscribed earlier are dropped here, so that the click on index 0 just records its
    // name and sets off nothing else.
    versus->OnSurvivalButtonPressed.Clear();
    versus->OnSurvivalButtonPressed.Add([&] { raised.push_back("survival"); });
    versus->OnArcadeButtonPressed.Add([&] { raised.push_back("arcade"); });
    versus->OnBackButtonPressed.Add([&] { raised.push_back("versus back"); });
    for (int i : {0, 1, 2, 3, -1})
        gym->GymMenuItemClick(i);
    for (int i : {0, 1, 2})
        versus->VersusMenuItemClick(i);
    EXPECT_EQ(raised, (std::vector<std::string>{"practice", "train", "skip", "gym back", "gym back",
                                                "survival", "arcade", "versus back"}));
}

std::vector<std::string> ButtonNames(const Engine::Component& screen) {
    std::vector<std::string> names;
    for (const auto* button : screen.GetComponentsInChildren<Engine::Button>(true))
        names.push_back(button->gameObject().name());
    return names;
}

// Gives the first button whose object has exactly this name, or null if there is none. LabelOf
// accepts that null, so the two calls can be nested without a check between them.
Engine::Button* ButtonNamed(const Engine::Component& screen, const std::string& name) {
    for (auto* button : screen.GetComponentsInChildren<Engine::Button>(true))
        if (button->gameObject().name() == name)
            return button;
    return nullptr;
}

// A missing button and a button without a text both give an empty string, so a comparison with the
// expected label fails instead of crashing.
std::string LabelOf(const Engine::Button* button) {
    const auto* label =
        button != nullptr ? button->GetComponentInChildren<Engine::Text>(true) : nullptr;
    return label != nullptr ? label->text : std::string();
}

// Only entries that do something are built: the versus menu's arcade entry, the gym's practice,
// train and skip and the training screen's train button have nobody to act on them.
TEST_F(TrainingMenusTest, TheMenusCarryOnlyTheButtonsThatAct) {
    EnterMainMenu(GameScreen::Main);
    const struct {
        const Engine::Component* screen;
        std::vector<std::string> buttons;
    } cases[] = {
        {ScreenOf<VersusMenuScreen>(), {"SurvivalButton", "BackButton"}},
        {ScreenOf<GymScreen>(), {"BackButton"}},
        {ScreenOf<CharacterTrainScreen>(), {"BackButton"}},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.screen, nullptr);
        SCOPED_TRACE(c.screen->gameObject().name());
        // The vectors are compared in order, so an extra button, a missing one or two swapped ones
        // all fail.
        EXPECT_EQ(ButtonNames(*c.screen), c.buttons);
    }
    EXPECT_EQ(ScreenOf<GymScreen>()->fastForwardButton.Get(), nullptr);
}

TEST_F(TrainingMenusTest, SurvivalIsReachedFromTheMainScreenAndItsMenuLeadsBack) {
    EnterMainMenu(GameScreen::Main);
    Engine::Button* survival = ButtonNamed(*ScreenOf<MainScreen>(), "SurvivalButton");
    ASSERT_NE(survival, nullptr);
    ASSERT_TRUE(survival->Press());
    Frames(30);
    EXPECT_EQ(Shown(), "VersusMenuScreen");
    PressBackOn<VersusMenuScreen>();
    PressBackOn<GymScreen>();
    PressBackOn<CharacterTrainScreen>();
}

TEST_F(TrainingMenusTest, TheSurvivalLabelsComeFromTheTextTableInEachLanguage) {
    // The first entry spells out std::tuple, and the list takes its element type from it; the
    // second entry's plain braces are then converted to that type.
    for (const auto& [language, survival, back] :
         {std::tuple{"en", "Survival", "Back"}, {"es", "Supervivencia", "Atrás"}}) {
        SCOPED_TRACE(language);
        // The language is set before the menu is entered, so that the labels read below belong to
        // it.
        Localization::SetCurrentLanguage(language);
        EnterMainMenu(GameScreen::Main);
        EXPECT_EQ(LabelOf(ButtonNamed(*ScreenOf<MainScreen>(), "SurvivalButton")), survival);
        const auto* versus = ScreenOf<VersusMenuScreen>();
        EXPECT_EQ(LabelOf(ButtonNamed(*versus, "SurvivalButton")), survival);
        EXPECT_EQ(LabelOf(ButtonNamed(*versus, "BackButton")), back);
        EXPECT_EQ(LabelOf(ButtonNamed(*ScreenOf<GymScreen>(), "BackButton")), back);
        EXPECT_EQ(LabelOf(ButtonNamed(*ScreenOf<CharacterTrainScreen>(), "BackButton")), back);
    }
}

TEST_F(TrainingMenusTest, TheTrainingScreenListsTheUnlockedFightersOnce) {
    GameManager::Instance()->savedData().unlockedCharacters = {{0, 3, std::nullopt},
                                                               {2, 4, std::nullopt}};
    EnterMainMenu(GameScreen::Main);
    auto* training = ScreenOf<CharacterTrainScreen>();
    training->Show();
    Frames(1);
    // The second Show is the point of the test: two unlocked fighters shown twice must still give
    // 2 entries, where a list that was not emptied first would hold 4.
    training->Show();
    Frames(2);
    EXPECT_EQ(training->characterSelectionButtonHolder->childCount(), 2);
    EXPECT_EQ(training->selectedCharacterNameText->text,
              Localization::GetString("MainMenu.Label.PickACharacter"));
}

TEST_F(TrainingMenusTest, AModelLoadedWhileTheScreenIsHiddenLeavesTheHolderAlone) {
    EnterMainMenu(GameScreen::Main);
    auto* training = ScreenOf<CharacterTrainScreen>();
    Engine::GameObject* holder = Engine::Runtime::Current().FindWithTag("Respawn");
    ASSERT_NE(holder, nullptr);
    // This child marks the holder's content. The handler is then called by hand on a screen that
    // was not shown: a count of 0 would mean the holder was emptied, 2 that a model was added.
    Engine::GameObject::Create("Kept", &holder->transform());
    training->CharacterManager_OnCharacterDefinitionDownloadSuccess(10);
    Frames(1);
    EXPECT_EQ(holder->transform().childCount(), 1);
}

TEST_F(TrainingMenusTest, ALoadedModelStandsScaledUnderTheRespawnObjectWithTheMenuShader) {
    EnterMainMenu(GameScreen::Main);
    auto* training = ScreenOf<CharacterTrainScreen>();
    training->Show();
    Frames(1);
    auto* characters = GameManager::Instance()->Get<CharacterManager>();
    int loaded = -1;
    characters->OnCharacterDefinitionDownloadSuccess.Add([&](int id) { loaded = id; });
    characters->RetrieveFullCharacter(10);
    // Stops at the first frame after the id has arrived. The limit of 20 frames turns a load that
    // does not finish into a failed assertion instead of an endless loop.
    for (int i = 0; i < 20 && loaded < 0; ++i)
        Frames(1);
    ASSERT_EQ(loaded, 10);
    Frames(1);
    // The shipped models carry no mesh: this one is skinned, on a material of its own.
    const auto standard = std::make_shared<Engine::Material>(Engine::Shader::Find("Standard"));
    ASSERT_NE(standard->shader, nullptr);
    Catalogue(10).CharacterDefinition()->characterTemplate =
        Engine::TemplateAsset::FromCode("SkinnedModel", [standard] {
            // The material is captured by its shared pointer, so each object built from this
            // template refers to the same one. That makes the later check on the shared material
            // meaningful.
            auto* root = Engine::GameObject::Create("SkinnedModel");
            auto* body = Engine::GameObject::Create("Body", &root->transform());
            body->AddComponent<Engine::SkinnedMeshRenderer>()->sharedMaterials = {standard};
            return root;
        });
    // Replacing the template announces nothing, so the handler is called directly to have the
    // screen build the model again. The holder must then have one child, not a second model beside
    // an earlier one.
    training->CharacterManager_OnCharacterDefinitionDownloadSuccess(10);
    Frames(1);
    Engine::GameObject* holder = Engine::Runtime::Current().FindWithTag("Respawn");
    ASSERT_EQ(holder->transform().childCount(), 1);
    ASSERT_TRUE(training->characterModel);
    EXPECT_EQ(training->characterModel->transform().localScale, Engine::Vector3(5.1f, 5.1f, 5.1f));
    // The build holds the menu's shader, so the model's materials stay drawable.
    const std::shared_ptr<Engine::Shader> shader = Engine::Shader::Find("Mobile/Bumped Diffuse");
    ASSERT_NE(shader, nullptr);
    auto* renderer =
        training->characterModel->GetComponentInChildren<Engine::SkinnedMeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // With an empty list the loop below would pass without having checked anything.
    ASSERT_FALSE(renderer->materials().empty());
    for (const auto& material : renderer->materials()) {
        // Shared pointers are equal when they point to the same object, so this relies on Find
        // giving the same shader for the same name.
        EXPECT_EQ(material->shader, shader);
        EXPECT_TRUE(material->HasProperty("_MainTex"));
        EXPECT_TRUE(material->HasProperty("_BumpMap"));
    }
    EXPECT_TRUE(renderer->HasValidMaterials());
    // The renderer's own copies changed; the shared material did not.
    EXPECT_EQ(standard->shader, Engine::Shader::Find("Standard"));
    training->BackButtonAction();
    Frames(1);
    EXPECT_EQ(holder->transform().childCount(), 0);
}

}  // namespace
