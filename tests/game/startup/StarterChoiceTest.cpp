/*
 * Follows the choice of a first fighter from the answered questions, through the panel with three
 * models, to the popup that unlocks one and moves on to the Logo scene. The fixture boots a
 * preloader scene and gives the game manager's catalogue four fighters whose definitions can be
 * loaded but are not yet stored. Each test decides which definitions have arrived before a panel
 * or popup is shown, since that settles whether a model stands there at once or follows later.
 * Answers must be given before the selection panel is made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/collection/CharacterCard.h"
#include "game/content/CharacterManager.h"
#include "game/content/Localization.h"
#include "game/core/GameManager.h"
#include "game/fighters/SelectionParameters.h"
#include "game/navigation/PopupManager.h"
#include "game/startup/FirstCharacterPopUp.h"
#include "game/startup/HeroSelection.h"
#include "game/startup/Preloader.h"
#include "game/startup/QuestionsMode.h"
#include "platform/engine/TemplateAsset.h"
#include "scenes/UiBuild.h"
#include "support/GameFixture.h"
#include "tests/game/content/CatalogueTestSupport.h"

using namespace Engine;

namespace {

// A model with a child; fighter 1's also carries its menu placement.
std::shared_ptr<TemplateAsset> ModelOf(int id) {
    const std::string name = "Model" + std::to_string(id);
    // Name and id are captured by value because the builder runs later, after ModelOf has
    // returned.
    return TemplateAsset::FromCode(name, [name, id] {
        GameObject* root = GameObject::Create(name);
        // Position and scale are far from the defaults, so a test can tell a model that was reset
        // from one that kept its template's placement.
        root->transform().localPosition = Vector3(5, 5, 5);
        root->transform().localScale = Vector3(2, 2, 2);
        GameObject::Create("Body", &root->transform());
        GameObject::Create("Hidden", &root->transform())->SetActive(false);
        // Only this fighter has placement parameters, so the tests can compare a model with them
        // (1) and one without (15).
        if (id == 1) {
            auto* placement = root->AddComponent<SelectionParameters>();
            placement->position = Vector3(1, 2, 3);
            placement->rotation = Vector3(0, 90, 0);
        }
        return root;
    });
}

class StarterChoiceTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
    }
    // The preloader scene with a small catalogue, in a fresh run.
    void Boot() {
        // Reset here because Boot runs again after RestartGame within a single test.
        logoLoads = 0;
        arrivals.clear();
        Localization::Initialize();
        Localization::SetCurrentLanguage("en");
        SceneManager::RegisterScene(
            "Preloader", [] { GameObject::Create("Preloader")->AddComponent<Preloader>(); }, 0);
        SceneManager::RegisterScene(
            "Logo", [] {}, 1);
        // Counts the loads of Logo, so a second load shows up even though the active scene's name
        // would look the same.
        SceneManager::sceneLoaded().Add([this](const Scene& s) {
            if (s.name() == "Logo")
                ++logoLoads;
        });
        SceneManager::LoadScene("Preloader");
        Frames(1);

        set = std::make_shared<CharacterSet>();
        // Known profiles for 15 and 1; 27 has none of its own.
        const std::pair<int, const char*> fighters[] = {
            {15, "Dessa Flint"}, {1, "Okoro Banji"}, {27, "Nobody Known"}, {0, "Rook Halloran"}};
        for (const auto& [id, name] : fighters) {
            const std::string path = "Fighters/" + std::to_string(id);
            set->gameCharacters.Add(CatalogueTest::Fighter(id, name, CatalogueTest::BuiltIn(path)));
            // Makes the definition loadable by its path without storing it in the fighter. Until
            // Arrived or a real load does that, the fighter has no model to show.
            CatalogueTest::RegisterDefinition(path)->characterTemplate = ModelOf(id);
        }
        // The game manager's own catalogue, given a small set of fighters.
        characters = GameManager::Instance()->Get<CharacterManager>();
        ASSERT_NE(characters, nullptr);
        characters->characterSet = set;
        // Notes the ids whose download has been reported, which lets a test wait for a real load
        // to finish.
        characters->OnCharacterDefinitionDownloadSuccess.Add(
            [this](int id) { arrivals.push_back(id); });
    }

    // Stores the definition as the start-up download would have.
    void Arrived(int id) {
        // Stores the definition silently. A test that needs listeners to react must raise
        // OnCharacterDefinitionDownloadSuccess itself, after this call.
        GameCharacter& c = characters->GetCharacter(id);
        c.SetCharacterDefinition(
            Resources::Load<CharacterDefinition>("Fighters/" + std::to_string(id)));
    }
    void Answer(const char* first, const char* second) {
        auto* questions = GameObject::Create("Questions")->AddComponent<QuestionsMode>();
        // The frame lets the questions component start. The answers are then written straight into
        // it, and the selection panel finds them without being handed a reference.
        Frames(1);
        questions->answer1 = first;
        questions->answer2 = second;
    }
    HeroSelection* Selection() {
        GameObject* panel = GameObject::Create("Selection");
        // The panel is off while the component is added, so the component does not start before
        // its holders and names are filled in. Switching it on below starts it with complete
        // lists.
        panel->SetActive(false);
        auto* selection = panel->AddComponent<HeroSelection>();
        for (int i = 0; i < 3; ++i) {
            selection->heroHolders.emplace_back(
                &GameObject::Create("Holder" + std::to_string(i), &panel->transform())
                     ->transform());
            selection->heroNames.emplace_back(
                GameObject::Create("Name" + std::to_string(i), &panel->transform())
                    ->AddComponent<RichText>());
        }
        panel->SetActive(true);
        Frames(1);
        return selection;
    }
    static std::string ModelIn(const Ref<Transform>& holder) {
        // Gives the model's name only when the holder has exactly one child, so an empty holder
        // and one with two models both fail a comparison with a model name.
        return holder->childCount() == 1 ? holder->GetChild(0)->gameObject().name() : "";
    }
    FirstCharacterPopUp* Present(int id) {
        auto* popup = PopupManager::Instance()->ShowPopup<FirstCharacterPopUp>();
        // ShowPopup may give null, which is passed on for the caller to check.
        if (popup != nullptr)
            popup->SetCharacterIdentifier(id);
        return popup;
    }
    std::vector<UnlockedCharacter> Owned() {
        // Returns a copy, or an empty list when the saved game has no list of unlocked fighters.
        return GameManager::Instance()->savedData().unlockedCharacters.value_or(
            std::vector<UnlockedCharacter>{});
    }

    std::shared_ptr<CharacterSet> set;
    CharacterManager* characters = nullptr;
    std::vector<int> arrivals;
    int logoLoads = 0;
};

TEST_F(StarterChoiceTest, AlienVillainsStandInTheirPlaces) {
    for (int id : {15, 1, 27})
        Arrived(id);
    // These answers give the trio 15, 1, 27, and the holders must show it in that order.
    Answer("alien", "villain");
    HeroSelection* selection = Selection();
    EXPECT_EQ(ModelIn(selection->heroHolders[0]), "Model15");
    EXPECT_EQ(ModelIn(selection->heroHolders[1]), "Model1");
    EXPECT_EQ(ModelIn(selection->heroHolders[2]), "Model27");
    // The templates stand at (5, 5, 5) with scale 2, so these values prove that the panel resets
    // each model. Fighter 1's own placement parameters have no effect here either.
    for (const auto& holder : selection->heroHolders) {
        const Transform& model = *holder->GetChild(0);
        EXPECT_EQ(model.localPosition, Vector3::Zero());
        EXPECT_EQ(model.localScale, Vector3::One());
        EXPECT_EQ(model.localRotation, Quaternion::Identity());
    }
    // All three definitions were stored beforehand, so nothing may be asked for.
    EXPECT_TRUE(characters->pendingRequests.empty());

    // The argument is a place in the trio, not a fighter's id: place 2 holds fighter 27.
    selection->OnClickSelect(2);
    auto* popup = PopupManager::Instance()->GetPopup<FirstCharacterPopUp>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->CharacterIdentifier(), 27);
}

TEST_F(StarterChoiceTest, AStarterStillLoadingGetsItsModelWhenItArrives) {
    Arrived(15);
    Arrived(27);
    Answer("alien", "villain");
    // The start-up download of fighter 1 is still under way.
    characters->pendingRequests.emplace_back(1, 9999);
    HeroSelection* selection = Selection();
    EXPECT_EQ(ModelIn(selection->heroHolders[0]), "Model15");
    EXPECT_EQ(selection->heroHolders[1]->childCount(), 0);
    // Each select button names its fighter once the fighter is there.
    EXPECT_EQ(selection->heroNames[0]->text, "Dessa Flint");
    EXPECT_EQ(selection->heroNames[1]->text, "");
    EXPECT_EQ(characters->pendingRequests.size(), 1u);  // no second load of its own
    // Passing frames alone must not fill the holder, as the definition is still absent.
    Frames(3);
    EXPECT_EQ(selection->heroHolders[1]->childCount(), 0);

    // The definition is stored before the event is raised, because the panel reads it from the
    // fighter when it hears the event.
    Arrived(1);
    characters->OnCharacterDefinitionDownloadSuccess.Invoke(1);
    EXPECT_EQ(ModelIn(selection->heroHolders[1]), "Model1");
    EXPECT_EQ(selection->heroNames[1]->text, "Okoro Banji");
    EXPECT_EQ(selection->heroHolders[1]->GetChild(0)->localPosition, Vector3::Zero());
    EXPECT_EQ(ModelIn(selection->heroHolders[0]), "Model15");
    // A later arrival of the same fighter places nothing more.
    characters->OnCharacterDefinitionDownloadSuccess.Invoke(1);
    EXPECT_EQ(selection->heroHolders[1]->childCount(), 1);
}

TEST_F(StarterChoiceTest, AStarterNobodyLoadsIsAskedFor) {
    Arrived(15);
    Arrived(1);
    Answer("alien", "villain");
    // Fighter 27 is neither stored nor listed as pending, so the panel has to start the load
    // itself.
    HeroSelection* selection = Selection();
    EXPECT_EQ(selection->heroHolders[2]->childCount(), 0);
    // Runs the load for up to 5 s, until the fixture's listener has noted an arrival.
    ASSERT_TRUE(runtime->RunUntil([&] { return !arrivals.empty(); }, 5));
    EXPECT_EQ(ModelIn(selection->heroHolders[2]), "Model27");
}

TEST_F(StarterChoiceTest, AnswersWithoutATrioOfferNothing) {
    Answer("alien", "neutral");
    HeroSelection* selection = Selection();
    EXPECT_FALSE(selection->heroOptions.has_value());
    for (const auto& holder : selection->heroHolders)
        EXPECT_EQ(holder->childCount(), 0);
    // With no trio there is no fighter behind the button, so the click must be ignored instead of
    // reading an empty option.
    selection->OnClickSelect(0);
    EXPECT_FALSE(PopupManager::Instance()->HasPopup<FirstCharacterPopUp>());
}

TEST_F(StarterChoiceTest, ContinueUnlocksAtLevelThreeWithoutLoweringAnOwnedFighter) {
    struct Case {
        int ownedLevel;  // -1: not owned
        int expected;
    };
    // The result is the higher of the owned level and 3: not owned gives 3, level 0 is raised to
    // 3, and level 5 stays at 5.
    for (Case c : {Case{-1, 3}, Case{0, 3}, Case{5, 5}}) {
        SCOPED_TRACE(c.ownedLevel);
        RestartGame();
        Boot();
        // Fetched after the restart in each pass, since the reference belongs to the current run's
        // game manager.
        SavedData& saved = GameManager::Instance()->savedData();
        if (c.ownedLevel >= 0)
            saved.UnlockCharacter(0, c.ownedLevel);
        Arrived(0);
        FirstCharacterPopUp* popup = Present(0);
        ASSERT_NE(popup, nullptr);
        popup->OnClickContinue();
        EXPECT_EQ(saved.GetCharacterLevel(0), c.expected);
        // An owned fighter must be updated in place; a second entry for the same id would make
        // this 2.
        EXPECT_EQ(Owned().size(), 1u);
        EXPECT_TRUE(popup->IsClosing());
        runtime->RunFor(0.3);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Logo");
    }
}

TEST_F(StarterChoiceTest, OnlyTheFirstStarterConfirmedCounts) {
    for (int id : {15, 1})
        Arrived(id);
    FirstCharacterPopUp* first = Present(15);
    FirstCharacterPopUp* second = Present(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Two popups are open at once, and one of them is confirmed twice. Only the first click may
    // unlock a fighter, yet the second popup must still close.
    first->OnClickContinue();
    second->OnClickContinue();
    first->OnClickContinue();
    EXPECT_TRUE(second->IsClosing());
    ASSERT_EQ(Owned().size(), 1u);
    EXPECT_EQ(Owned()[0].id, 15);
    EXPECT_EQ(Owned()[0].level, 3);
    // Leaves time for a second scene load to show in the counter, should a later click have
    // started one.
    runtime->RunFor(1.0);
    EXPECT_EQ(logoLoads, 1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Logo");
}

TEST_F(StarterChoiceTest, ProfileTextsComeFromTheTableOrTheUnknownFighter) {
    // Both fighters are in the catalogue, but only 15 has a profile. Being known by name is not
    // enough, so 27 gets the fallback texts.
    for (int id : {15, 27})
        Arrived(id);
    FirstCharacterPopUp* known = Present(15);
    ASSERT_NE(known, nullptr);
    EXPECT_EQ(known->statsText->text,
              "Origin: Terran\nAllegiance: Hero\nStyle: Firefighter brawling\nHome: New "
              "Lisbon\nHeight: 1.70 m");
    EXPECT_NE(known->storyText->text.find("Dessa Flint led the rescue crews"), std::string::npos);
    FirstCharacterPopUp* unknown = Present(27);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->statsText->text, "Origin: unknown\nAllegiance: unknown\nStyle: unknown");
    EXPECT_EQ(unknown->storyText->text,
              "Little is known about this fighter. Their story is still unwritten.");
}

TEST_F(StarterChoiceTest, ModelWaitsForItsOwnDefinition) {
    FirstCharacterPopUp* popup = Present(1);
    ASSERT_NE(popup, nullptr);
    Transform* holder = popup->characterModelHolder.Get();
    ASSERT_NE(holder, nullptr);
    // The texts and the card are ready without a definition; only the model has to wait for it.
    EXPECT_EQ(holder->childCount(), 0);
    EXPECT_FALSE(popup->statsText->text.empty());
    ASSERT_NE(popup->characterCard.Get(), nullptr);
    EXPECT_EQ(popup->characterCard->CharacterIdentifier(), 1);

    // Another fighter's definition arriving leaves the holder alone.
    Arrived(15);
    // The popup hears about every download, so it must compare the id with its own before placing
    // a model.
    characters->OnCharacterDefinitionDownloadSuccess.Invoke(15);
    EXPECT_EQ(holder->childCount(), 0);

    // The test never stores fighter 1's definition, so the model appears only once a real load has
    // finished.
    ASSERT_TRUE(runtime->RunUntil([&] { return holder->childCount() == 1; }, 5));
    GameObject& model = holder->GetChild(0)->gameObject();
    EXPECT_EQ(model.name(), "Model1");
    // The position comes from the fighter's placement parameters, while the scale is still the
    // template's 2.
    EXPECT_EQ(model.transform().localPosition, Vector3(1, 2, 3));
    EXPECT_EQ(model.transform().localScale, Vector3(2, 2, 2));
    EXPECT_EQ(model.layer(), 14);
    // A layer belongs to a single object and is not passed on to children, so the popup has to set
    // it throughout the model.
    EXPECT_EQ(model.transform().Find("Body")->gameObject().layer(), 14);
}

TEST_F(StarterChoiceTest, ALoadedModelKeepsItsTemplatePlacementWithoutParameters) {
    Arrived(15);
    FirstCharacterPopUp* popup = Present(15);
    ASSERT_NE(popup, nullptr);
    Transform* holder = popup->characterModelHolder.Get();
    // No frame runs after Present: a definition that is already stored gives its model at once.
    ASSERT_EQ(holder->childCount(), 1);
    // Without placement parameters the popup leaves the template's position alone, unlike the
    // selection panel, which moves every model to zero.
    EXPECT_EQ(holder->GetChild(0)->localPosition, Vector3(5, 5, 5));
    EXPECT_EQ(popup->characterCard->characterPortraitImage->color, Color::White());
}

}  // namespace
