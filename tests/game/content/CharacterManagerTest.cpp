/*
 * Checks how CharacterManager gets fighter definitions through DynamicAssetManager. A retrieve
 * adds a pending request, the loader answers in a later frame through its events, and the manager
 * stores the definition before announcing it, or passes the loader's text on as a failure. The
 * fixture puts both components on one object and collects the announcements in two lists, which
 * the tests read after running frames. The last tests cover how a manager finds or changes its
 * loader, the length limit of fighter names and the data carried by the character exceptions.
 */
#include <gtest/gtest.h>

#include "game/content/CharacterManager.h"
#include "game/content/StageManager.h"
#include "support/EngineFixture.h"
#include "tests/game/content/CatalogueTestSupport.h"

namespace {

using namespace CatalogueTest;

class CharacterManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        first = RegisterDefinition("Fighters/First");
        RegisterDefinition("Fighters/Second");
        set = std::make_shared<CharacterSet>();
        // Covers the ways a definition can be found or not: two registered names, one name with
        // nothing behind it, one bundle and one empty path. The identifiers jump from 2 to 7, so
        // mixing up identifier and position would show: fighter 7 sits at index 3.
        set->gameCharacters = {
            Fighter(0, "First", BuiltIn("Fighters/First")),
            Fighter(1, "Second", BuiltIn("Fighters/Second")),
            Fighter(2, "Missing", BuiltIn("Fighters/NotThere")),
            Fighter(7, "Bundled",
                    ResourcePath(ResourceLocation::AssetBundle, "http://127.0.0.1:1/a.bundle",
                                 "BundledDefinition")),
            Fighter(8, "Nameless", BuiltIn("")),
        };
        // As a scene builds it: fields first, then the creation hooks.
        runtime->BeginBuild();
        auto* object = Engine::GameObject::Create("GameManager");
        assets = object->AddComponent<DynamicAssetManager>();
        characters = object->AddComponent<CharacterManager>();
        characters->characterSet = set;
        runtime->EndBuild();
        characters->OnCharacterDefinitionDownloadSuccess.Add(
            [this](int id) { successes.push_back(id); });
        characters->OnCharacterDefinitionDownloadFail.Add(
            [this](const std::string& m) { failures.push_back(m); });
    }

    std::shared_ptr<CharacterDefinition> first;
    std::shared_ptr<CharacterSet> set;
    DynamicAssetManager* assets = nullptr;
    CharacterManager* characters = nullptr;
    std::vector<int> successes;
    std::vector<std::string> failures;
};

TEST_F(CharacterManagerTest, LookupsFollowTheCatalogue) {
    EXPECT_EQ(characters->AssetManager(), assets);
    EXPECT_EQ(characters->GetCharacter(7).Name(), "Bundled");
    EXPECT_EQ(characters->CharacterCount(), 5);
    EXPECT_EQ(characters->GetAllIdentifiers(), (std::vector<int>{0, 1, 2, 7, 8}));
    // Comparing addresses shows that the manager hands out the catalogue's own container and not a
    // copy.
    EXPECT_EQ(&characters->GetAllCharacters(), &set->Characters());
    // Five fighters give one address, since built-in paths contribute none.
    EXPECT_EQ(characters->GetAllURIs(), std::vector<std::string>{"http://127.0.0.1:1/a.bundle"});
    // Available means listed in the catalogue, whether or not the definition can be loaded:
    // nothing is registered for fighter 2, yet it counts.
    EXPECT_TRUE(characters->IsCharacterAvailable(2));
    EXPECT_FALSE(characters->IsCharacterAvailable(3));
    EXPECT_FALSE(characters->IsCharacterDownloaded(0));
    EXPECT_FALSE(characters->IsCharacterDownloaded(3));  // unknown: no exception

    try {
        characters->GetCharacter(3);
        FAIL() << "no exception";
    } catch (const NonExistingCharacterException& e) {
        EXPECT_EQ(e.CharacterId(), 3);
    }
    // An unknown identifier must throw before a request is recorded, otherwise an entry would stay
    // pending with no answer to remove it.
    EXPECT_THROW(characters->RetrieveFullCharacter(42), NonExistingCharacterException);
    EXPECT_TRUE(characters->pendingRequests.empty());
}

TEST_F(CharacterManagerTest, LoadedDefinitionIsStoredThenAnnounced) {
    characters->OnCharacterDefinitionDownloadSuccess.Add([this](int id) {
        // Stored before the event.
        EXPECT_TRUE(characters->IsCharacterDownloaded(id));
    });
    characters->RetrieveFullCharacter(0);
    ASSERT_EQ(characters->pendingRequests.size(), 1u);
    EXPECT_EQ(characters->pendingRequests[0].Item1(), 0);
    // Nothing is announced inside the call itself; the answer needs frames to arrive.
    EXPECT_TRUE(successes.empty());
    Frames(2);
    EXPECT_EQ(successes, std::vector<int>{0});
    EXPECT_EQ(characters->GetCharacter(0).CharacterDefinition(), first);
    EXPECT_TRUE(characters->pendingRequests.empty());
}

TEST_F(CharacterManagerTest, EveryRetrieveIsANewLoad) {
    characters->RetrieveFullCharacter(1);
    characters->RetrieveFullCharacter(1);
    ASSERT_EQ(characters->pendingRequests.size(), 2u);
    // Both entries are for fighter 1, and their second items differ, which keeps the two loads
    // apart.
    EXPECT_NE(characters->pendingRequests[0].Item2(), characters->pendingRequests[1].Item2());
    Frames(2);
    // Two requests give two announcements; they are not merged into one.
    EXPECT_EQ(successes, (std::vector<int>{1, 1}));
    // Loaded already, and asked again: still a load.
    characters->RetrieveFullCharacter(1);
    EXPECT_EQ(characters->pendingRequests.size(), 1u);
}

TEST_F(CharacterManagerTest, FailuresCarryTheLoaderText) {
    characters->RetrieveFullCharacter(2);
    characters->RetrieveFullCharacter(8);  // fails as soon as it is asked: still reported
    Frames(2);
    ASSERT_EQ(failures.size(), 2u);
    // The one that could not be asked for is known first.
    EXPECT_EQ(failures[0],
              "Unable to download character definition. [DynamicAssetManager] The asset '' from "
              "resources was not requested.");
    EXPECT_EQ(failures[1],
              "Unable to download character definition. [DynamicAssetManager] The asset "
              "'Fighters/NotThere' from resources was not loaded.");
    // A failure removes its pending entry just as a success does.
    EXPECT_TRUE(characters->pendingRequests.empty());
    EXPECT_FALSE(characters->IsCharacterDownloaded(2));
    EXPECT_TRUE(successes.empty());
}

TEST_F(CharacterManagerTest, AnswersForOtherRequestersAreIgnored) {
    // A stage catalogue on the same loader, and someone asking the loader directly.
    runtime->BeginBuild();
    // Sits on the same object as the character manager, so both listen to one loader and see each
    // other's answers.
    auto* stages = characters->gameObject().AddComponent<StageManager>();
    stages->stageSet = std::make_shared<StageSet>();
    stages->stageSet->gameStages.Add(std::make_shared<GameStage>(
        0, "Dock", nullptr, StageResourcePath{BuiltIn("Stages/Dock"), {}}));
    runtime->EndBuild();
    RegisterStage("Stages/Dock", -30);
    int stageLoads = 0;
    stages->OnStageLoadSuccess.Add([&](const std::shared_ptr<StageDefinition>&) { ++stageLoads; });

    stages->LoadStageDefinition(0);
    assets->LoadAssetFromResourcesAsync<CharacterDefinition>("Fighters/Second");
    assets->LoadAssetFromResourcesAsync<CharacterDefinition>("Fighters/Nothing");
    characters->RetrieveFullCharacter(0);
    Frames(2);
    EXPECT_EQ(stageLoads, 1);
    EXPECT_EQ(successes, std::vector<int>{0});
    // The direct request for "Fighters/Nothing" fails in the loader, but the manager has no
    // pending entry for it and stays silent.
    EXPECT_TRUE(failures.empty());
    // "Fighters/Second" is the path of fighter 1 and did load, yet the definition is stored only
    // for a request the manager made itself.
    EXPECT_FALSE(characters->IsCharacterDownloaded(1));
}

TEST_F(CharacterManagerTest, DestroyedCatalogueStopsListening) {
    characters->RetrieveFullCharacter(0);
    // Destroyed while the load is still under way. Its handlers must leave the loader at once, or
    // the answer would call into a component that no longer exists.
    Engine::DestroyImmediate(characters);
    EXPECT_TRUE(assets->OnAssetLoadSuccess.Empty());
    Frames(2);
    EXPECT_TRUE(successes.empty());
}

class ManagerWiringTest : public EngineFixture {};

TEST_F(ManagerWiringTest, ManagersSideBySideFindTheLoader) {
    // The game manager's object holds each manager on a child object of its own.
    runtime->BeginBuild();
    auto* root = Engine::GameObject::Create("Managers");
    // The catalogue is created before the loader, and on a different object, so the search must
    // not depend on creation order or on sharing an object.
    auto* catalogue = Engine::GameObject::Create("Characters", &root->transform())
                          ->AddComponent<CharacterManager>();
    auto* loader = Engine::GameObject::Create("Loader", &root->transform())
                       ->AddComponent<DynamicAssetManager>();
    runtime->EndBuild();
    EXPECT_EQ(catalogue->AssetManager(), loader);
    // Exactly one handler: a second subscription would handle each answer twice.
    EXPECT_EQ(loader->OnAssetLoadSuccess.Count(), 1u);

    // Set by whoever assembles them: the old loader is left alone.
    auto* other = Engine::GameObject::Create("Other")->AddComponent<DynamicAssetManager>();
    // Changing the loader moves the subscription. The handler must go from the old one as well as
    // appear on the new one, or answers would come from both.
    catalogue->SetAssetManager(other);
    EXPECT_EQ(catalogue->AssetManager(), other);
    EXPECT_TRUE(loader->OnAssetLoadSuccess.Empty());
    EXPECT_EQ(other->OnAssetLoadError.Count(), 1u);
}

TEST(GameCharacterTest, NameKeepsAtMostTwentyFourCharacters) {
    GameCharacter c(1, "Abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(c.Name(), "Abcdefghijklmnopqrstuvwx");
    // "Ñandú " is six characters but eight bytes in UTF-8, so the limit of 24 keeps four repeats,
    // 32 bytes, with the trailing space. A cut by bytes would keep three.
    c.SetName("Ñandú Ñandú Ñandú Ñandú Ñandú");  // counted in characters, not bytes
    EXPECT_EQ(c.Name(), "Ñandú Ñandú Ñandú Ñandú ");
    c.SetName("Short");
    EXPECT_EQ(c.Name(), "Short");
    EXPECT_STREQ(GameCharacter::MoveTag(), "Signature");
}

TEST(CharacterExceptionsTest, ShapesOfTheExceptions) {
    NonExistingCharacterException plain;
    // Without a message of its own, the exception reports its type name.
    EXPECT_STREQ(plain.what(), "Exception of type 'NonExistingCharacterException' was thrown.");
    EXPECT_EQ(NonExistingCharacterException(5).CharacterId(), 5);
    EXPECT_STREQ(NonExistingCharacterException("gone", 6).what(), "gone");
    auto inner = std::make_exception_ptr(std::runtime_error("inner"));
    NonExistingCharacterException wrapped("outer", inner, 9);
    EXPECT_EQ(wrapped.CharacterId(), 9);
    // Equal exception pointers refer to the same exception object, so this shows that the inner
    // one was kept and not replaced.
    EXPECT_EQ(wrapped.InnerException(), inner);
    EXPECT_STREQ(MissingCharacterException().what(),
                 "Exception of type 'MissingCharacterException' was thrown.");
    EXPECT_EQ(MissingCharacterException("m", 4).CharacterId(), 4);
}

}  // namespace
