/*
 * Exercises the gym, versus and training screens inside the main menu. The first test clicks menu
 * items by index and compares the order of the events raised. The others look at the training
 * screen: the list it builds from the saved fighters, and the model it places under the object
 * tagged Respawn when a fighter's definition arrives. Each test has to enter the main menu before
 * it can fetch a screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/CharacterManager.h"
#include "game/training/CharacterTrainScreen.h"
#include "game/training/GymScreen.h"
#include "game/training/VersusMenuScreen.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Graphics.h"
#include "tests/game/menus/MenuTestSupport.h"

namespace {

class TrainingMenusTest : public MenuFixture {};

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
    // Emptied first, so that the click reaches the recording handler alone and cannot start
    // anything else.
    versus->OnSurvivalButtonPressed.Clear();
    versus->OnSurvivalButtonPressed.Add([&] { raised.push_back("survival"); });
    versus->OnArcadeButtonPressed.Add([&] { raised.push_back("arcade"); });
    versus->OnBackButtonPressed.Add([&] { raised.push_back("versus back"); });
    // Indices 0 to 2 each have an event of their own, while 3 and -1 both end up as a back press.
    // In the versus menu 2 is already past the last item.
    for (int i : {0, 1, 2, 3, -1})
        gym->GymMenuItemClick(i);
    for (int i : {0, 1, 2})
        versus->VersusMenuItemClick(i);
    EXPECT_EQ(raised, (std::vector<std::string>{"practice", "train", "skip", "gym back", "gym back",
                                                "survival", "arcade", "versus back"}));
}

TEST_F(TrainingMenusTest, TheTrainingScreenListsTheUnlockedFightersOnce) {
    GameManager::Instance()->savedData().unlockedCharacters = {{0, 3, std::nullopt},
                                                               {2, 4, std::nullopt}};
    EnterMainMenu(GameScreen::Main);
    auto* training = ScreenOf<CharacterTrainScreen>();
    training->Show();
    Frames(1);
    // Showing the screen again must not add to the list: two unlocked fighters give two buttons,
    // not four.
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
    Engine::GameObject::Create("Kept", &holder->transform());
    // Called directly while the screen has not been shown. The child placed above must stay the
    // only one, neither cleared away nor joined by a model.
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
    // Loading may take several frames, so the loop waits for the event but gives up after 20. A
    // load that never ends then fails the assertion below instead of hanging the test.
    for (int i = 0; i < 20 && loaded < 0; ++i)
        Frames(1);
    ASSERT_EQ(loaded, 10);
    Frames(1);
    Engine::GameObject* holder = Engine::Runtime::Current().FindWithTag("Respawn");
    ASSERT_EQ(holder->transform().childCount(), 1);
    ASSERT_TRUE(training->characterModel);
    EXPECT_EQ(training->characterModel->transform().localScale, Engine::Vector3(5.1f, 5.1f, 5.1f));
    // The shader is checked only on a model that has a skinned renderer; one without it passes on
    // placement and scale.
    if (auto* renderer =
            training->characterModel->GetComponentInChildren<Engine::SkinnedMeshRenderer>()) {
        for (const auto& material : renderer->materials())
            EXPECT_EQ(material->shader, Engine::Shader::Find("Mobile/Bumped Diffuse"));
    }
    // Leaving the screen takes the model away. The holder is counted a frame later, when the
    // removal has taken effect.
    training->BackButtonAction();
    Frames(1);
    EXPECT_EQ(holder->transform().childCount(), 0);
}

}  // namespace
