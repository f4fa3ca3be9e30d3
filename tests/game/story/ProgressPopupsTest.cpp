/*
 * Drives the popups around story progress, buying and training against a live menu, and checks
 * what they leave in saved data, the static fighter picks and the fight configuration. A test
 * usually seeds that shared state, opens a popup through the popup manager, then presses a button
 * or calls its handler directly. A popup reports that it is closing as soon as it accepts, while a
 * screen change needs run time to finish. Tests that read foes or the main screen must enter the
 * main menu first, because both are reached through its screens.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/collection/CharacterUnlockPopup.h"
#include "game/content/CatalogueLoader.h"
#include "game/content/CharacterManager.h"
#include "game/content/DynamicAssetManager.h"
#include "game/core/FightHandOver.h"
#include "game/menus/MainScreen.h"
#include "game/navigation/PopupManager.h"
#include "game/pick/CharacterPickScreen.h"
#include "game/story/DifficultyLevelPopup.h"
#include "game/story/LevelUpPopup.h"
#include "game/story/RevivePopup.h"
#include "game/story/StartStoryPopUp.h"
#include "game/training/TrainingSkipPopup.h"
#include "platform/engine/Input.h"
#include "platform/fight/Package.h"
#include "tests/game/menus/MenuTestSupport.h"

using Engine::Button;

namespace {

constexpr int kValdrin = 10;

class ProgressPopupsTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        AddShippedFighters();
    }
    // The callable is static and would outlive the fixture, so it is cleared before the base
    // teardown and no later test inherits this one's training.
    void TearDown() override {
        TrainingSkipPopup::trainingToSkip = nullptr;
        MenuFixture::TearDown();
    }
    SavedData& Data() { return GameManager::Instance()->savedData(); }
    // Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value. A null
    // popup is therefore reported here but still handed to the caller.
    template <typename P>
    P* Open() {
        auto* popup = PopupManager::Instance()->ShowPopup<P>();
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    // Looks only under the popup's "Panel" child and gives null when that path is missing. Callers
    // dereference the result at once, so the name must match the hierarchy exactly.
    static Button* ButtonOf(Engine::Component* popup, const char* name) {
        Engine::Transform* t = popup->transform().Find(std::string("Panel/") + name);
        return t != nullptr ? t->gameObject().GetComponent<Button>() : nullptr;
    }
    // Foes are listed in chapter order from index 0 while chapters count from 1, so chapter 3
    // meets entry 2. The pick screen must already exist.
    static const std::vector<int>& Foes() {
        return ScreenOf<CharacterPickScreen>()->storyChaptersCharacterIdentifiers;
    }
};

TEST_F(ProgressPopupsTest, StoryButtonOpensTheContinuePopupFromTheSecondChapter) {
    EnterMainMenu();
    Data().currentChapterIdentifier = 2;
    ScreenOf<MainScreen>()->StoryModeButtonAction();
    EXPECT_TRUE(PopupManager::Instance()->HasPopup<StartStoryPopUp>());
    EXPECT_FALSE(ScreenOf<MainScreen>()->dificultyPanel->activeSelf());
}

// The stored level 4 sets two separate scales: Hero for the game and Hard for the computer
// opponent.
TEST_F(ProgressPopupsTest, ContinuingChapterThreeAtStoryDifficultyFour) {
    EnterMainMenu();
    ASSERT_GE(Foes().size(), 3u);
    Data().currentChapterIdentifier = 3;
    Data().storyModeDificultyLevel = 4;
    Data().storyModePlayerCharacterIdentifier = kValdrin;
    // This static flag may still be set from elsewhere. Clearing it makes the later true prove
    // that continuing set it.
    FightScreenState::isStart = false;
    auto* popup = Open<StartStoryPopUp>();
    ASSERT_TRUE(ButtonOf(popup, "ContinueButton")->Press());
    EXPECT_TRUE(popup->IsClosing());
    // The press only begins the closing. The picks and the fight screen are read after this
    // stretch of run time.
    runtime->RunFor(0.9);
    EXPECT_EQ(FighterPicks::player1CharacterID, kValdrin);
    EXPECT_EQ(FighterPicks::player2CharacterID, Foes()[2]);
    EXPECT_TRUE(FightScreenState::isStart);
    EXPECT_EQ(GameManager::Instance()->dificultyLevel, DificultyLevel::Hero);
    EXPECT_EQ(Fight::Package::Config()->aiOptions.difficulty, Fight::AIDifficultyLevel::Hard);
    EXPECT_EQ(Shown(), "FightScreen");
}

// The values sit below, far below and one past the valid range of 1 to count. All of them fall
// back to the first foe instead of indexing outside the list.
TEST_F(ProgressPopupsTest, AChapterOutsideTheStoryMeetsTheFirstFoe) {
    EnterMainMenu();
    const int count = static_cast<int>(Foes().size());
    for (int chapter : {0, -4, count + 1}) {
        Data().currentChapterIdentifier = chapter;
        // Without this reset the second and third passes would succeed on the foe left by the
        // first.
        FighterPicks::player2CharacterID = -1;
        Open<StartStoryPopUp>()->LoadAction();
        EXPECT_EQ(FighterPicks::player2CharacterID, Foes().front()) << chapter;
    }
}

// Both difficulties start at known values, so a fallback to some default level would show up as a
// change.
TEST_F(ProgressPopupsTest, UnknownStoryDifficultyChangesNeitherDifficulty) {
    EnterMainMenu();
    Data().currentChapterIdentifier = 1;
    GameManager::Instance()->dificultyLevel = DificultyLevel::God;
    Fight::Package::Config()->aiOptions.difficulty = Fight::AIDifficultyLevel::VeryHard;
    for (int level : {0, 6}) {
        Data().storyModeDificultyLevel = level;
        Open<StartStoryPopUp>()->LoadAction();
        EXPECT_EQ(GameManager::Instance()->dificultyLevel, DificultyLevel::God);
        EXPECT_EQ(Fight::Package::Config()->aiOptions.difficulty,
                  Fight::AIDifficultyLevel::VeryHard);
    }
}

TEST_F(ProgressPopupsTest, ANewStoryShowsTheDifficultyPanel) {
    EnterMainMenu();
    auto* popup = Open<StartStoryPopUp>();
    ASSERT_TRUE(ButtonOf(popup, "NewButton")->Press());
    EXPECT_TRUE(ScreenOf<MainScreen>()->dificultyPanel->activeSelf());
    EXPECT_TRUE(popup->IsClosing());
}

// Arguments are clamped to 0 to 2 before they are mapped: -1 becomes 0 and gives Normal, 7 becomes
// 2 and gives VeryHard.
TEST_F(ProgressPopupsTest, ComputerDifficultyIsHeldToItsThreeLevels) {
    const struct {
        int argument;
        Fight::AIDifficultyLevel level;
    } cases[] = {{-1, Fight::AIDifficultyLevel::Normal},
                 {0, Fight::AIDifficultyLevel::Normal},
                 {1, Fight::AIDifficultyLevel::Hard},
                 {2, Fight::AIDifficultyLevel::VeryHard},
                 {7, Fight::AIDifficultyLevel::VeryHard}};
    for (const auto& c : cases) {
        auto* popup = Open<DifficultyLevelPopup>();
        // Declared inside the loop, so the expected count of one holds for each popup separately
        // and a double accept is noticed.
        int accepted = 0;
        popup->OnPopupAccept.Add([&] { ++accepted; });
        popup->DifficultyLevelButtonAction(c.argument);
        EXPECT_EQ(Fight::Package::Config()->aiOptions.difficulty, c.level) << c.argument;
        EXPECT_EQ(accepted, 1);
        EXPECT_TRUE(popup->IsClosing());
    }
}

// The popup reacts to the release of the key, not to the press: a whole frame with Escape held
// leaves it open.
TEST_F(ProgressPopupsTest, EscapeClosesTheDifficultyPopup) {
    auto* popup = Open<DifficultyLevelPopup>();
    Engine::Input::PressKey(Engine::KeyCode::Escape);
    Frames(1);
    EXPECT_FALSE(popup->IsClosing());
    Engine::Input::ReleaseKey(Engine::KeyCode::Escape);
    Frames(1);
    EXPECT_TRUE(popup->IsClosing());
}

// Tests the price boundary: 750 gems minus the price of 750 leaves 0. A bought fighter starts at
// level 0, which still counts as unlocked.
TEST_F(ProgressPopupsTest, ExactlySevenHundredFiftyGemsBuyAFaceDownFighter) {
    Data().dragonSouls = 750;
    Data().unlockedCharacters.reset();
    auto* popup = Open<CharacterUnlockPopup>();
    popup->SetCharacterIdentifier(kValdrin);
    Button* buy = popup->inGameBuyButton.Get();
    ASSERT_TRUE(buy->interactable);
    ASSERT_TRUE(buy->Press());
    EXPECT_EQ(Data().dragonSouls, 0);
    EXPECT_EQ(Data().GetCharacterLevel(kValdrin), 0);
    EXPECT_TRUE(popup->IsClosing());
}

TEST_F(ProgressPopupsTest, TheUnlockSellsNothingItCannotGive) {
    // A fighter held already keeps its level, and the gems stay.
    Data().dragonSouls = 1000;
    Data().UnlockCharacter(kValdrin, 5);
    auto* held = Open<CharacterUnlockPopup>();
    held->SetCharacterIdentifier(kValdrin);
    EXPECT_FALSE(held->inGameBuyButton->interactable);
    // Called directly because the disabled button cannot stand in for it. The handler has to
    // refuse an owned fighter by itself.
    held->InGameBuyAction();
    EXPECT_EQ(Data().dragonSouls, 1000);
    EXPECT_EQ(Data().GetCharacterLevel(kValdrin), 5);

    // Gems spent elsewhere after the popup opened: the press refuses.
    auto* popup = Open<CharacterUnlockPopup>();
    popup->SetCharacterIdentifier(kValdrin + 1);
    ASSERT_TRUE(popup->inGameBuyButton->interactable);
    // The button was enabled at 1000 gems. At 749, one below the price, the handler must compare
    // the balance again and leave the popup open.
    Data().dragonSouls = 749;
    popup->InGameBuyAction();
    EXPECT_EQ(Data().dragonSouls, 749);
    EXPECT_FALSE(Data().IsCharacterUnlocked(kValdrin + 1));
    EXPECT_FALSE(popup->IsClosing());
}

// Two conditions gate the skip: a callable must be set and the balance must reach 500, so 499
// disables the button and 500 is spent down to 0.
TEST_F(ProgressPopupsTest, TrainingSkipNeedsFiveHundredGemsAndATraining) {
    TrainingSkipPopup::trainingToSkip = [] { return true; };
    Data().dragonSouls = 499;
    EXPECT_FALSE(Open<TrainingSkipPopup>()->skipFullButton->interactable);

    Data().dragonSouls = 500;
    auto* popup = Open<TrainingSkipPopup>();
    ASSERT_TRUE(popup->skipFullButton->interactable);
    ASSERT_TRUE(popup->skipFullButton->Press());
    EXPECT_EQ(Data().dragonSouls, 0);
    EXPECT_TRUE(popup->IsClosing());

    // With no training to skip the gems stay.
    TrainingSkipPopup::trainingToSkip = nullptr;
    // 800 gems cover the price, so only the absent callable can be the cause of the refusal.
    Data().dragonSouls = 800;
    auto* idle = Open<TrainingSkipPopup>();
    EXPECT_FALSE(idle->skipFullButton->interactable);
    idle->SkipFullRequestAction();
    EXPECT_EQ(Data().dragonSouls, 800);
}

// The handler receives the name of the reward and must ignore other rewards, since one video event
// can serve several of them.
TEST_F(ProgressPopupsTest, TrainingVideoRewardClosesOnlyForTraining) {
    auto* popup = Open<TrainingSkipPopup>();
    popup->AdsManager_OnRewardedVideo("money");
    EXPECT_FALSE(popup->IsClosing());
    popup->AdsManager_OnRewardedVideo("TRAINING");
    EXPECT_TRUE(popup->IsClosing());
}

TEST_F(ProgressPopupsTest, CardPopupsShowTheirFighter) {
    Data().UnlockCharacter(kValdrin, 4);
    const GameCharacter& valdrin =
        GameManager::Instance()->Get<CharacterManager>()->GetCharacter(kValdrin);
    auto* revive = Open<RevivePopup>();
    EXPECT_FALSE(revive->characterCard->Interactable());
    revive->SetCharacterData(valdrin);
    ASSERT_NE(revive->CharacterData(), nullptr);
    EXPECT_EQ(revive->CharacterData()->Identifier(), kValdrin);
    EXPECT_EQ(revive->characterCard->CharacterIdentifier(), kValdrin);
    EXPECT_EQ(revive->characterCard->CharacterLevel(), 4);

    auto* levelUp = Open<LevelUpPopup>();
    levelUp->SetLevelText("Lv.2");
    // Runs after the level text is set, to show that filling the card does not overwrite the text.
    levelUp->UpdateCardFromIdentifier(kValdrin);
    EXPECT_EQ(levelUp->LevelText(), "Lv.2");
    EXPECT_EQ(levelUp->characterCard->CharacterIdentifier(), kValdrin);
}

}  // namespace
