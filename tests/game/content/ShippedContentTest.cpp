/*
 * Loads the shipped catalogues and follows their entries to the bundles, definitions, images and
 * moves they name. The fixture puts the asset, character and stage managers on one game object,
 * hands them the catalogues and gathers load failures in one list. Loads finish while the runtime
 * is ticking, so a test adds its success handler, makes its requests and then runs the runtime
 * until enough results have arrived. The last tests call CatalogueLoader directly, without
 * managers.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/content/CatalogueLoader.h"
#include "game/content/CharacterManager.h"
#include "game/content/StageManager.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttpServer.h"

namespace {

class ShippedContentTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto loaded = CatalogueLoader::LoadShipped();
        // A fatal failure in SetUp keeps the test body from running, so no test works with empty
        // catalogues.
        ASSERT_TRUE(loaded.has_value());
        catalogues = *loaded;
        // The sets are assigned before EndBuild, so they are in place when the creation hooks of
        // the managers run.
        runtime->BeginBuild();
        auto* object = Engine::GameObject::Create("GameManager");
        object->AddComponent<DynamicAssetManager>();
        characters = object->AddComponent<CharacterManager>();
        characters->characterSet = catalogues.characters;
        stages = object->AddComponent<StageManager>();
        stages->stageSet = catalogues.stages;
        runtime->EndBuild();
        // Failures of fighters and stages go to the same list, which lets a wait end early and a
        // test print the reason.
        characters->OnCharacterDefinitionDownloadFail.Add(
            [this](const std::string& m) { failures.push_back(m); });
        stages->OnStageLoadFail.Add([this](const std::string& m) { failures.push_back(m); });
    }

    CatalogueLoader::Catalogues catalogues;
    CharacterManager* characters = nullptr;
    StageManager* stages = nullptr;
    std::vector<std::string> failures;
};

TEST_F(ShippedContentTest, CataloguesHoldEveryFighterAndStage) {
    EXPECT_EQ(characters->GetAllIdentifiers().size(), 50u);
    // Identifiers must equal their positions, 0 to 49, so a gap or a changed order fails here.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(characters->GetAllIdentifiers()[i], i);
    EXPECT_EQ(stages->StageIdentifiers(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    ASSERT_NE(characters->DefaultAnimations(), nullptr);
    EXPECT_EQ(characters->DefaultAnimations()->MainIdle()->name, "base_idle");
    EXPECT_EQ(characters->DefaultRegularMoveSet()->Moves().size(), 7u);

    int builtIn = 0;
    for (const auto& c : characters->GetAllCharacters()) {
        EXPECT_LE(c->Name().size(), 24u);
        EXPECT_FALSE(c->StoredSettingKey().empty());
        ASSERT_NE(c->Portrait(), nullptr);
        if (c->DefinitionPath().androidResourcePath.location == ResourceLocation::Resources)
            ++builtIn;
    }
    EXPECT_EQ(builtIn, 12);
    // Every bundle the catalogues name was written by the build.
    std::vector<std::string> uris = characters->GetAllURIs();
    for (const auto& uri : stages->GetAllURIs())
        uris.push_back(uri);
    // The 38 are the 50 fighters without the 12 built-in ones, and the 4 come from the stages.
    // Entries may share a bundle, so the set below looks at an address once.
    EXPECT_EQ(uris.size(), 38u + 4u);
    for (const auto& uri : std::set<std::string>(uris.begin(), uris.end())) {
        ASSERT_TRUE(uri.starts_with("file://")) << uri;
        EXPECT_TRUE(Engine::Files::Exists(uri.substr(7))) << uri;
    }
}

TEST_F(ShippedContentTest, EveryFighterDefinitionLoads) {
    std::set<int> loaded;
    // Added before the first request, so no result can be missed. The set counts a fighter once
    // even if its success were raised again.
    characters->OnCharacterDefinitionDownloadSuccess.Add([&](int id) { loaded.insert(id); });
    for (int id : characters->GetAllIdentifiers())
        characters->RetrieveFullCharacter(id);
    // Successes and failures are counted together, so a fighter that cannot load ends the wait
    // instead of using up the time limit.
    ASSERT_TRUE(runtime->RunUntil([&] { return loaded.size() + failures.size() >= 50; }, 10));
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(failures.empty()) << failures.front();
    EXPECT_EQ(loaded.size(), 50u);

    const std::string localization = Engine::Resources::LoadText("Localization")->text;
    for (const auto& c : characters->GetAllCharacters()) {
        const auto& d = c->CharacterDefinition();
        ASSERT_NE(d, nullptr) << c->Name();
        ASSERT_NE(d->characterTemplate, nullptr) << c->Name();
        ASSERT_NE(d->avatar, nullptr) << c->Name();
        ASSERT_NE(d->fightImage, nullptr);
        EXPECT_NE(d->fightImage->texture, nullptr);
        ASSERT_NE(d->selectionImage, nullptr);
        for (const auto& phrase : {d->startFightPhrase, d->winFightPhrase, d->loseFightPhrase}) {
            EXPECT_FALSE(phrase.empty()) << c->Name();
            // The phrases are keys of the localization table. The comma ends the key in its row,
            // so a key that is merely the start of a longer one does not pass.
            EXPECT_NE(localization.find(phrase + ","), std::string::npos) << phrase;
        }
    }
    // The models carry the nodes their scripts hold on to.
    Engine::GameObject* griselda =
        characters->GetCharacter(0).CharacterDefinition()->characterTemplate->Instantiate();
    ASSERT_NE(griselda, nullptr);
    EXPECT_EQ(griselda->name(), "FighterGriseldaVorn");
    EXPECT_NE(griselda->transform().Find("chain_whip"), nullptr);
    EXPECT_NE(griselda->transform().Find("hand_R_target"), nullptr);
    // Projectiles of built-in fighters can be made by name.
    EXPECT_TRUE(Engine::Resources::HasTemplate("ValdrinThrownShield"));
    EXPECT_TRUE(Engine::Resources::HasTemplate("QuillonQuill"));
}

TEST_F(ShippedContentTest, EveryStageIsReachable) {
    std::vector<std::shared_ptr<StageDefinition>> loaded;
    stages->OnStageLoadSuccess.Add(
        [&](const std::shared_ptr<StageDefinition>& d) { loaded.push_back(d); });
    for (int id : stages->StageIdentifiers())
        stages->LoadStageDefinition(id);
    ASSERT_TRUE(runtime->RunUntil([&] { return loaded.size() + failures.size() >= 6; }, 10));
    EXPECT_TRUE(failures.empty());
    for (int id : stages->StageIdentifiers()) {
        // The definition is read back through the stage itself, which shows that the loaded result
        // is kept there and not just passed to the handler.
        const auto& d = stages->GetGameStage(id)->StageDefinition();
        ASSERT_NE(d, nullptr) << id;
        EXPECT_NE(d->stageTemplate, nullptr);
        EXPECT_NE(d->screenshot, nullptr);
        EXPECT_NE(d->music, nullptr);
        EXPECT_NE(d->skybox, nullptr);
        EXPECT_GT(d->ambientLightColor.a, 0.0f);
    }
    // One number from each of two stages shows that authored values reach the definition, a
    // negative one included.
    EXPECT_FLOAT_EQ(stages->GetGameStage(3)->StageDefinition()->leftBoundary, -42);
    EXPECT_FLOAT_EQ(stages->GetGameStage(4)->StageDefinition()->groundFriction, 70);
}

TEST_F(ShippedContentTest, MoveSetsComeFromTheCatalogue) {
    const GameCharacter& griselda = characters->GetCharacter(0);
    const auto combo = griselda.PunchingComboSet()->ComboMoves();
    ASSERT_EQ(combo.size(), 3u);
    EXPECT_EQ(combo[0]->moveName, "Brass Jab");
    // The links must lead to the other moves of this same returned vector, not to the stored ones
    // they were made from.
    EXPECT_EQ(combo[0]->frameLinks[0].linkableMoves[0].lock(), combo[1]);
    EXPECT_EQ(combo[2]->previousMoves[0].lock(), combo[1]);
    // The authored combo moves name the move they follow.
    const auto& stored = griselda.PunchingComboSet()->moveSequence;
    ASSERT_EQ(stored[1]->previousMoves.size(), 1u);
    // The stored moves carry their own link, which leads to the stored first move. It comes from
    // the catalogue and does not depend on ComboMoves.
    EXPECT_EQ(stored[1]->previousMoves[0].lock(), stored[0]);
    EXPECT_EQ(stored[2]->button, Fight::Button::Button1);

    auto special = griselda.SignatureMoves()->Special();
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->description, "Signature");
    EXPECT_EQ(special->button, Fight::Button::Button3);
    // Checked first because the next step indexes the list.
    ASSERT_EQ(special->frameLinks.size(), 1u);
    // The link is weak, so it locks to a move only while something else owns that move. A null
    // here would mean the follow-up was not kept alive.
    auto followUp = special->frameLinks[0].linkableMoves.at(0).lock();
    ASSERT_NE(followUp, nullptr);
    EXPECT_EQ(followUp->moveName, "Harbor Hook");
    EXPECT_EQ(griselda.SignatureMoves()->Ultimate()->button, Fight::Button::Button4);
    EXPECT_NE(griselda.SignatureMoves()->Intro(), nullptr);
    // A fighter without a move set of its own uses the defaults.
    EXPECT_EQ(characters->GetCharacter(5).RegularMoveSet(), nullptr);
}

TEST_F(ShippedContentTest, BundlesCanBeServedFromAWebServer) {
    LoopbackHttpServer server;
    const std::string bundle = "/bundles/fighters-terran-villains.bundle";
    // The server offers the file under the same path that it has below the bundle root on disk, so
    // a relative address fits either place.
    server.Serve(bundle, *Engine::Files::ReadAllBytes(std::string(FIGHTGAME_BUNDLE_ROOT) + bundle));
    auto xml = Engine::Resources::LoadText(CatalogueLoader::kCharacterCatalogue);
    // Reads the same catalogue again with the server as root, so that bundle addresses without a
    // scheme point to it. The result replaces the set given in SetUp.
    characters->characterSet = CatalogueLoader::ReadCharacterSet(xml->text, server.Url(""));
    ASSERT_EQ(characters->GetCharacter(5).DefinitionPath().androidResourcePath.bundleUri,
              server.Url(bundle));
    bool loaded = false;
    characters->OnCharacterDefinitionDownloadSuccess.Add([&](int id) { loaded = id == 5; });
    characters->RetrieveFullCharacter(5);
    // The bundle comes over a real connection, so the wait is limited by elapsed time and not by a
    // number of ticks. It also ends as soon as a failure is recorded.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!loaded && failures.empty() && std::chrono::steady_clock::now() < deadline)
        runtime->Tick();
    ASSERT_TRUE(loaded) << (failures.empty() ? "timed out" : failures.front());
    // Loading the fighter must fetch its bundle exactly once.
    EXPECT_EQ(server.Hits(bundle), 1);
    EXPECT_EQ(characters->GetCharacter(5).CharacterDefinition()->name, "RaskoDaggDefinition");
}

TEST(CatalogueLoaderTest, BundleAddressesWithoutASchemeLieUnderTheRoot) {
    struct Case {
        const char* uri;
        const char* root;
        const char* expected;
    };
    const Case cases[] = {
        {"bundles/a.bundle", "/build/debug", "file:///build/debug/bundles/a.bundle"},
        {"bundles/a.bundle", "/build/debug/", "file:///build/debug/bundles/a.bundle"},
        {"bundles/a b.bundle", "/my games", "file:///my%20games/bundles/a%20b.bundle"},
        {"bundles/a.bundle", "http://127.0.0.1:8080", "http://127.0.0.1:8080/bundles/a.bundle"},
        {"https://cdn.example/a.bundle", "/build", "https://cdn.example/a.bundle"},
        {"file:///opt/a.bundle", "/build", "file:///opt/a.bundle"},
        {"", "/build", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CatalogueLoader::ResolveBundleUri(c.uri, c.root), c.expected) << c.uri;
}

TEST(CatalogueLoaderTest, TextThatIsNotACatalogueIsRefused) {
    std::string error;
    // This text is well-formed XML with the wrong root element, while the stage text below is not
    // XML at all. Both give null, and the reason is written to the error string.
    EXPECT_EQ(CatalogueLoader::ReadCharacterSet("<stageSet/>", "/b", &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(CatalogueLoader::ReadStageSet("not xml <", "/b", &error), nullptr);
    // This call returns a number, so -1 marks the refused text as null does for the sets.
    EXPECT_EQ(CatalogueLoader::RegisterBuiltInCharacters("", &error), -1);
}

}  // namespace
