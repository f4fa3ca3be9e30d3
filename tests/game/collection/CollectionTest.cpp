/*
 * Drives the card collection on a running game: tests open screens and popups, press their buttons
 * and let time pass, then compare the saved data, the cards and the achievements reported to the
 * platform. A fighter's level in SavedData ties these together: -1 for no card, 0 to 2 for the
 * steps before the fighter is unlocked, 3 for unlocked without stars, and 4 to 8 for one to five
 * stars. A popup gets its price some time after it opens, so the helpers Open and Buy wait for it.
 */
#include <gtest/gtest.h>

#include <set>

#include "foundation/system/StringExtensions.h"
#include "game/collection/CardRandomizer.h"
#include "game/collection/CollectionCharacterPopUp.h"
#include "game/collection/CollectionScreen.h"
#include "game/content/CatalogueLoader.h"
#include "game/content/CharacterManager.h"
#include "game/content/DynamicAssetManager.h"
#include "game/menus/InvalidActionPopUp.h"
#include "game/menus/MainScreen.h"
#include "game/navigation/PopupManager.h"
#include "platform/services/GameServices.h"
#include "tests/game/menus/MenuTestSupport.h"

using Engine::GameObject;
using PlatformServices::GameServices;

namespace {

constexpr int kValdrin = 10;  // a starter: its definition is in the built-in resources
constexpr int kQuillon = 14;

class CollectionTest : public MenuFixture {
protected:
    // Data() goes through the GameManager, so the base fixture has to be up before the balance is
    // reset. It starts at 0, which means a test that buys something states its own sum first.
    void SetUp() override {
        MenuFixture::SetUp();
        AddShippedFighters();
        Data().dragonSouls = 0;
    }
    SavedData& Data() { return GameManager::Instance()->savedData(); }
    CharacterManager& Catalogue() { return *GameManager::Instance()->Get<CharacterManager>(); }

    // The card popup of a fighter, opened as the collection opens it, with its price come.
    CollectionCharacterPopUp* Open(int fighter) {
        auto* popup = PopupManager::Instance()->ShowPopup<CollectionCharacterPopUp>();
        // EXPECT and not ASSERT, because an ASSERT needs a function that returns void. A null
        // popup is handed back to the caller after the failure is recorded.
        EXPECT_NE(popup, nullptr);
        if (popup == nullptr)
            return nullptr;
        popup->SetCharacterIdentifier(fighter);
        popup->SetLevel(Data().GetCharacterLevel(fighter));
        EXPECT_TRUE(WaitForPrice(popup));
        return popup;
    }
    bool WaitForPrice(CollectionCharacterPopUp* popup) {
        // CanLevelUp turning true is the sign that the price has come; the wait is limited to 2.0.
        return runtime->RunUntil([popup] { return popup->CanLevelUp(); }, 2.0);
    }
    // Presses the level-up button and waits for the next price (none at the top).
    void Buy(CollectionCharacterPopUp* popup) {
        // An ASSERT in a helper leaves only the helper, so the calling test goes on after a failed
        // press.
        auto* button = popup->nextLevelButton->GetComponent<Engine::Button>();
        ASSERT_TRUE(button->Press());
        // The level is read after the press, so it is the new one. At the top no further price
        // comes, and waiting for it would fail. After a refused purchase the level is unchanged
        // and the wait ends on the price that still stands.
        if (Data().GetCharacterLevel(popup->CharacterIdentifier()) <
            CollectionCharacterPopUp::kMaxLevel)
            ASSERT_TRUE(WaitForPrice(popup));
        else
            runtime->RunFor(0.1);
    }
    std::vector<std::string> Unlocked() { return GameServices::Asked().unlockedAchievements; }
};

TEST_F(CollectionTest, APriceForEveryLevelUpToFiveStars) {
    // From level 3 on the label is the level minus 3; below that it stays at Lv.0. Levels -1 and 0
    // share the same price and texts.
    const struct {
        int level, price;
        const char* english;
        const char* spanish;
        const char* label;
    } table[] = {
        {-1, 10, "Flip", "Voltear", "Lv.0"},    {0, 10, "Flip", "Voltear", "Lv.0"},
        {1, 15, "Reveal", "Revelar", "Lv.0"},   {2, 20, "Unlock", "Desbloquear", "Lv.0"},
        {3, 50, "Upgrade", "Mejorar", "Lv.0"},  {4, 80, "Upgrade", "Mejorar", "Lv.1"},
        {5, 120, "Upgrade", "Mejorar", "Lv.2"}, {6, 170, "Upgrade", "Mejorar", "Lv.3"},
        {7, 250, "Upgrade", "Mejorar", "Lv.4"},
    };
    for (const auto& row : table) {
        // The step is optional, so it is checked before the lines below dereference it.
        auto step = CollectionCharacterPopUp::StepFrom(row.level);
        ASSERT_TRUE(step) << row.level;
        EXPECT_EQ(step->price, row.price);
        EXPECT_STREQ(step->english, row.english);
        EXPECT_STREQ(step->spanish, row.spanish);
        EXPECT_STREQ(step->label, row.label);
    }
    // 8 is the top: there is no step from it, yet it still has a label.
    EXPECT_FALSE(CollectionCharacterPopUp::StepFrom(8));
    EXPECT_STREQ(CollectionCharacterPopUp::LevelLabel(8), "Lv.5");
}

TEST_F(CollectionTest, FromNoCardToFiveStarsCosts45ThenAnother670) {
    // 10 + 15 + 20 = 45 unlocks the fighter and 50 + 80 + 120 + 170 + 250 = 670 buys the five
    // stars, 715 in all, so 1000 covers the whole way.
    Data().dragonSouls = 1000;
    auto* popup = Open(kValdrin);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Data().GetCharacterLevel(kValdrin), -1);
    EXPECT_EQ(popup->nextLevelButtonText->text, "Flip");
    EXPECT_EQ(popup->gemsText->text, "10");
    EXPECT_EQ(popup->levelText->text, "Lv.0");
    EXPECT_EQ(popup->characterCard->CharacterLevel(), -1);

    Buy(popup);
    // The first purchase passes over level 0: from -1 it lands on 1.
    EXPECT_EQ(Data().GetCharacterLevel(kValdrin), 1);
    EXPECT_EQ(Data().dragonSouls, 990);
    EXPECT_EQ(popup->nextLevelButtonText->text, "Reveal");
    Buy(popup);
    Buy(popup);
    EXPECT_EQ(Data().GetCharacterLevel(kValdrin), 3);
    EXPECT_EQ(Data().dragonSouls, 1000 - 45);
    EXPECT_EQ(popup->nextLevelButtonText->text, "Upgrade");
    EXPECT_EQ(popup->gemsText->text, "50");

    for (int i = 0; i < 5; ++i)
        Buy(popup);
    EXPECT_EQ(Data().GetCharacterLevel(kValdrin), 8);
    EXPECT_EQ(Data().dragonSouls, 1000 - 45 - 670);
    EXPECT_FALSE(popup->nextLevelButton->activeSelf());
    EXPECT_EQ(popup->levelText->text, "Lv.5");
    // The last price paid stays in the text once the button is hidden, as no new price replaces
    // it.
    EXPECT_EQ(popup->gemsText->text, "250");

    // Nothing is left to buy, however the button is reached.
    popup->OnClickContinue();
    EXPECT_EQ(Data().GetCharacterLevel(kValdrin), 8);
    EXPECT_EQ(Data().dragonSouls, 1000 - 715);
}

TEST_F(CollectionTest, TheButtonSpeaksSpanishOutsideEnglish) {
    // Set before the popup opens, so the texts it fills in are already the Spanish ones. Level 2
    // is the row with Desbloquear and a price of 20.
    Localization::SetCurrentLanguage("es");
    Data().UnlockCharacter(kValdrin, 2);
    auto* popup = Open(kValdrin);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->nextLevelButtonText->text, "Desbloquear");
    EXPECT_EQ(popup->gemsText->text, "20");
}

TEST_F(CollectionTest, TooFewGemsOpenTheShopHintAndChangeNothing) {
    // One gem short of the first price, 10.
    Data().dragonSouls = 9;
    auto* popup = Open(kValdrin);
    ASSERT_NE(popup, nullptr);
    // The press itself succeeds and the popup refuses the purchase. The level is still -1, so Buy
    // goes on to wait for a price, which is still there.
    Buy(popup);
    auto* hint = PopupManager::Instance()->GetPopup<InvalidActionPopUp>();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->goGems);
    EXPECT_EQ(hint->title->text, "Not enough gems");
    EXPECT_EQ(Data().dragonSouls, 9);
    EXPECT_EQ(Data().GetCharacterLevel(kValdrin), -1);
    EXPECT_FALSE(Data().IsCharacterUnlocked(kValdrin));

    // Closing the hint closes the card popup as well (the shop is not in the game yet).
    hint->CloseButton();
    EXPECT_TRUE(hint->IsClosing());
    EXPECT_TRUE(popup->IsClosing());
}

TEST_F(CollectionTest, NoLevelIsSoldBeforeItsPriceIsKnown) {
    Data().dragonSouls = 100;
    // Opened by hand, because Open would wait for the price and this test needs the time before
    // it.
    auto* popup = PopupManager::Instance()->ShowPopup<CollectionCharacterPopUp>();
    ASSERT_NE(popup, nullptr);
    popup->SetCharacterIdentifier(kValdrin);
    popup->SetLevel(-1);
    // The definition is still on its way: no price, no pressable button.
    EXPECT_FALSE(popup->CanLevelUp());
    // A needed sum of 0 would be covered by the balance of 100, so both the button and a direct
    // OnClickContinue have to refuse until the price is in. After that the level costs its regular
    // 10.
    EXPECT_EQ(popup->neededGemsForUpdate, 0);
    auto* button = popup->nextLevelButton->GetComponent<Engine::Button>();
    EXPECT_FALSE(button->Press());
    popup->OnClickContinue();
    EXPECT_EQ(Data().GetCharacterLevel(kValdrin), -1);
    EXPECT_EQ(Data().dragonSouls, 100);

    ASSERT_TRUE(WaitForPrice(popup));
    Buy(popup);
    EXPECT_EQ(Data().GetCharacterLevel(kValdrin), 1);
    EXPECT_EQ(Data().dragonSouls, 90);
}

TEST_F(CollectionTest, TheFifteenthCardUnlocksTheBronzeCollectorOnce) {
    Data().dragonSouls = 100;
    const std::vector<int> ids = Catalogue().GetAllIdentifiers();
    int added = 0;
    // Both fighters bought below are left out, so that Valdrin becomes card 15 and Quillon card
    // 16. Level 0 is enough for a card to count.
    for (int id : ids) {
        if (id == kValdrin || id == kQuillon)
            continue;
        if (added == 14)
            break;
        Data().UnlockCharacter(id, 0);
        ++added;
    }
    // Guards the count: with fewer than 14 cards the next purchase would not be the fifteenth.
    ASSERT_EQ(added, 14);
    auto* popup = Open(kValdrin);
    ASSERT_NE(popup, nullptr);
    // Opening the popup awards nothing; the award comes with the purchase.
    EXPECT_TRUE(Unlocked().empty());
    Buy(popup);
    EXPECT_EQ(Unlocked(), std::vector<std::string>{CollectionCharacterPopUp::kCollectorBronze});
    EXPECT_TRUE(Data().Achievement(SavedData::ACHIEVEMENT_COLLECTOR_BRONZE));
    EXPECT_FALSE(Data().Achievement(SavedData::ACHIEVEMENT_COLLECTOR_SILVER));
    // Raising a card already held and adding a sixteenth leave the list at one entry. The three
    // purchases cost 10 + 15 + 10 = 35 of the 100 gems.
    Buy(popup);
    auto* other = Open(kQuillon);
    ASSERT_NE(other, nullptr);
    Buy(other);
    EXPECT_EQ(Unlocked().size(), 1u);
}

TEST_F(CollectionTest, CollectorTiersAndTheirSlots) {
    const std::vector<int> ids = Catalogue().GetAllIdentifiers();
    ASSERT_GE(ids.size(), 50u);
    // Fifty cards pass all three thresholds together, so a single check reports bronze, silver and
    // gold in that order. The check is static and works from the saved data, with no popup open.
    for (std::size_t i = 0; i < 50; ++i)
        Data().UnlockCharacter(ids[i], 0);
    CollectionCharacterPopUp::CheckHeroAchievement();
    EXPECT_EQ(Unlocked(), (std::vector<std::string>{CollectionCharacterPopUp::kCollectorBronze,
                                                    CollectionCharacterPopUp::kCollectorSilver,
                                                    CollectionCharacterPopUp::kCollectorGold}));
    EXPECT_TRUE(Data().Achievement(SavedData::ACHIEVEMENT_COLLECTOR_GOLD));
    EXPECT_FALSE(Data().Achievement(SavedData::ACHIEVEMENT_COMPLETE_SQUAD));
}

TEST_F(CollectionTest, ACardShowsItsLevel) {
    Data().UnlockCharacter(kValdrin, 5);
    GameObject* made = Engine::Resources::Instantiate("CharacterCard");
    ASSERT_NE(made, nullptr);
    auto* card = made->GetComponent<CharacterCard>();
    // The card is face down up to level 0, turned over at 1, named from 2 and shown with an
    // untinted portrait from 3, then gains one star for each level above 3: level 5 has 2 stars,
    // level 8 has 5. The firstTime flag brings the name forward to level 1.
    const struct {
        int level;
        bool firstTime;
        bool named;
        Engine::Color portrait;
        int stars;
        bool faceDown;
    } cases[] = {
        {-1, false, false, Engine::Color::Black(), 0, true},
        {0, false, false, Engine::Color::Black(), 0, true},
        {1, false, false, Engine::Color::Black(), 0, false},
        {1, true, true, Engine::Color::Black(), 0, false},
        {2, false, true, Engine::Color::Black(), 0, false},
        {3, false, true, Engine::Color::White(), 0, false},
        {5, false, true, Engine::Color::White(), 2, false},
        {8, false, true, Engine::Color::White(), 5, false},
    };
    // Takes the level from the saved data, the 5 set above; the loop then overrides it row by row.
    card->UpdateFromCharacterIdentifier(kValdrin);
    EXPECT_EQ(card->CharacterLevel(), 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Set before the level, because SetCharacterLevel is the call whose result it changes. No
        // frame runs before the checks, so that call has to redraw the card at once.
        card->firstTimePopUp = c.firstTime;
        card->SetCharacterLevel(c.level);
        EXPECT_EQ(card->CharacterName(), c.named ? "Valdrin" : "");
        EXPECT_EQ(card->characterPortraitImage->color, c.portrait);
        EXPECT_EQ(card->characterLevelEnabler->CurrentEnabledChildCount(), c.stars);
        const float yaw = card->cardTransform->localRotation.eulerAngles().y;
        EXPECT_NEAR(yaw, c.faceDown ? 180.0f : 0.0f, 1e-3f);
    }
    // A cleared card has a transparent portrait, unlike the black one of a fighter not yet
    // unlocked.
    card->Clear();
    EXPECT_EQ(card->CharacterName(), "");
    EXPECT_EQ(card->characterPortraitImage->color, Engine::Color::Clear());
}

TEST_F(CollectionTest, TheCameraDecidesWhichFaceIsSeen) {
    GameObject* cameraObject = GameObject::Create("Camera");
    // The camera stands on the side the front looks to at yaw 0. Level 0 turns the card by 180
    // degrees, so the same camera then sees the back.
    cameraObject->transform().localPosition = {0, 0, -10};
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    auto* card = Engine::Resources::Instantiate("CharacterCard")->GetComponent<CharacterCard>();
    card->SetViewingCamera(camera);
    card->SetCharacterLevel(3);
    // Time passes before each look at the faces, as the choice between them is made while the game
    // runs.
    runtime->RunFor(0.05);
    EXPECT_TRUE(card->frontCardContent->activeSelf());
    EXPECT_FALSE(card->backCardContent->activeSelf());
    card->SetCharacterLevel(0);
    runtime->RunFor(0.05);
    EXPECT_FALSE(card->frontCardContent->activeSelf());
    EXPECT_TRUE(card->backCardContent->activeSelf());
}

TEST_F(CollectionTest, TheCollectionHasACardPerFighterAndOpensTheirPopups) {
    Data().UnlockCharacter(kValdrin, 4);
    EnterMainMenu();
    ScreenOf<MainScreen>()->CollectionButtonAction();
    // Lets the change of screen finish before anything is looked up on the new one.
    runtime->RunFor(0.6);
    ASSERT_EQ(Shown(), "CollectionScreen");
    auto* collection = ScreenOf<CollectionScreen>();
    // The argument true takes in inactive children too, so a hidden card still counts.
    const auto cards = collection->GetComponentsInChildren<CharacterCard>(true);
    ASSERT_EQ(static_cast<int>(cards.size()), Catalogue().CharacterCount());
    for (CharacterCard* card : cards)
        EXPECT_FALSE(card->Interactable());

    // The card itself does not react; its slot carries the button. A slot's index under the holder
    // is the fighter's identifier, here 10, which the popup's identifier confirms below.
    Engine::Transform* slot = collection->characterCardHolder->GetChild(kValdrin);
    ASSERT_TRUE(slot->gameObject().GetComponent<Engine::Button>()->Press());
    auto* popup = PopupManager::Instance()->GetPopup<CollectionCharacterPopUp>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->CharacterIdentifier(), kValdrin);
    EXPECT_EQ(popup->Level(), 4);
    EXPECT_FALSE(popup->characterCard->Interactable());
}

// A slot is named after its fighter only once the card shows the fighter's name; before that it
// goes by its place in the collection, so nothing tells whom a face-down card holds.
TEST_F(CollectionTest, FaceDownCardsDoNotGiveTheirFightersAway) {
    // Level 2 shows the name and level 1 does not, so one of these two slots is named and the
    // other numbered.
    Data().UnlockCharacter(kValdrin, 2);
    Data().UnlockCharacter(kQuillon, 1);
    EnterMainMenu();
    ScreenOf<MainScreen>()->CollectionButtonAction();
    runtime->RunFor(0.6);
    auto* collection = ScreenOf<CollectionScreen>();
    Engine::Transform* holder = collection->characterCardHolder.Get();
    ASSERT_EQ(holder->childCount(), Catalogue().CharacterCount());
    for (int i = 0; i < holder->childCount(); ++i) {
        Engine::GameObject& slot = holder->GetChild(i)->gameObject();
        auto* card = slot.GetComponentInChildren<CharacterCard>(true);
        const std::string name = Extensions::System::ToPascalCase(
            Catalogue().GetCharacter(card->CharacterIdentifier()).Name());
        SCOPED_TRACE(name);
        if (card->CharacterIdentifier() == kValdrin) {
            EXPECT_EQ(slot.name(), "Card." + name);
            EXPECT_FALSE(card->CharacterName().empty());
        } else {
            // Numbers start at 1: the slot at index 14 is Card.15 until its fighter is revealed.
            EXPECT_EQ(slot.name(), "Card." + std::to_string(i + 1));
            EXPECT_EQ(card->CharacterName(), "");
        }
    }
    // Revealed later: the slot takes the fighter's name with the card.
    Data().UnlockCharacter(kQuillon, 2);
    // The new level went straight into the saved data and not through a purchase, so the refresh
    // is asked for here.
    collection->UpdateCards();
    EXPECT_EQ(
        holder->GetChild(kQuillon)->gameObject().name(),
        "Card." + Extensions::System::ToPascalCase(Catalogue().GetCharacter(kQuillon).Name()));
}

TEST_F(CollectionTest, APurchaseRefreshesTheCollectionsCards) {
    Data().dragonSouls = 50;
    EnterMainMenu();
    ScreenOf<MainScreen>()->CollectionButtonAction();
    runtime->RunFor(0.6);
    auto* collection = ScreenOf<CollectionScreen>();
    CharacterCard* shown =
        collection->characterCardHolder->GetChild(kValdrin)->GetComponentInChildren<CharacterCard>(
            true);
    ASSERT_EQ(shown->CharacterLevel(), -1);
    auto* popup = Open(kValdrin);
    // No UpdateCards call follows: the purchase itself has to refresh the screen behind the popup.
    Buy(popup);
    EXPECT_EQ(shown->CharacterLevel(), 1);
}

TEST_F(CollectionTest, AFaceDownCardsPopupTakesItsModelAwayWhenItCloses) {
    auto* popup = Open(kValdrin);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->characterModelHolder->childCount(), 1);
    popup->ClosePopUp();
    // The model has to be gone after this one frame. The holder is read once more below, so the
    // popup must still exist by then.
    Frames(1);
    EXPECT_EQ(popup->characterModelHolder->childCount(), 0);
}

TEST_F(CollectionTest, ProfileTextsComeFromTheTableOrTheUnknownFighter) {
    // The table writes a line break as a backslash and an n, which UnescapeBasic turns into a real
    // one. A name without an entry gets the Unknown texts, and these are unescaped as well.
    EXPECT_EQ(FighterPopupBase::StatsOf("Valdrin"),
              Extensions::System::UnescapeBasic(Localization::GetString("Profile.Valdrin")));
    EXPECT_EQ(FighterPopupBase::StoryOf("Nobody At All"),
              Extensions::System::UnescapeBasic(Localization::GetString("Profile.Unknown.Story")));
    EXPECT_EQ(FighterPopupBase::StatsOf("Nobody At All").find("\\n"), std::string::npos);
}

TEST_F(CollectionTest, TheRandomizerFillsEveryCardWithADifferentFighter) {
    GameObject* set = GameObject::Create("CardSet");
    for (int i = 0; i < 4; ++i)
        Engine::Resources::Instantiate("CharacterCard", &set->transform());
    // Added after the cards are in place. No frame runs before they are read, so the component has
    // to fill them as it is added.
    set->AddComponent<CardRandomizer>();
    std::set<int> shown;
    for (CharacterCard* card : set->GetComponentsInChildren<CharacterCard>(true)) {
        EXPECT_FALSE(card->Interactable());
        shown.insert(card->CharacterIdentifier());
    }
    // A set drops repeats, so 4 entries from four cards mean four different fighters.
    EXPECT_EQ(shown.size(), 4u);
}

}  // namespace
