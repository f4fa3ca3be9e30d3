#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameScriptFixture.h"
#include "foundation/system/StringExtensions.h"
#include "game/collection/CharacterCard.h"
#include "game/content/CharacterManager.h"
#include "game/content/Localization.h"
#include "game/content/LocalizedText.h"
#include "game/content/StageManager.h"
#include "game/core/GameManager.h"
#include "game/devtools/FPSManager.h"
#include "game/menus/ScenePanel.h"
#include "game/pick/CharacterButton.h"
#include "game/story/StoryCombatButton.h"
#include "game/widgets/TeamCharacterDisplay.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/UI.h"

// Every scene and every object template of the game (the screens, the popups, the widgets), built
// in English and in Spanish: what their labels and controls show.
class SceneLabelsLanguageTest : public GameScriptFixture {
protected:
    struct Shown {
        std::map<std::string, std::string> labels;  // where -> text
        std::set<std::string> uncaptioned;          // controls with no label of their own
        std::set<std::string> names;                // of the fighters and stages
    };

    // Starts a game whose player chose `language`, then builds each scene in turn and each
    // template on top of the last, and reads them.
    Shown WalkEveryScreenAndPopup(const std::string& language) {
        runtime.reset();
        ForgetTheLastRun();
        Restart();
        SavedData game = StarterGame(kValdrin);
        game.language = language;
        EXPECT_TRUE(WriteGuestGame(dataDir, game));
        RegisterGameScenes();
        Engine::SceneManager::LoadScene(0);
        for (int i = 0; i < 600 && Engine::SceneManager::ActiveSceneName() == "Preloader"; ++i)
            Frames();

        Shown shown;
        if (GameManager* manager = GameManager::Instance()) {
            if (auto* fighters = manager->Get<CharacterManager>())
                for (const auto& fighter : fighters->GetAllCharacters())
                    shown.names.insert(fighter->Name());
            if (auto* stages = manager->Get<StageManager>())
                for (const std::string& stage : stages->StageNames())
                    shown.names.insert(stage);
        }
        const int scenes = Engine::SceneManager::sceneCountInBuildSettings();
        for (int index = 0; index < scenes; ++index) {
            Engine::SceneManager::LoadScene(index);
            Frames(3);
            // The preloader starts every run in English until the saved game is read.
            Localization::SetCurrentLanguage(language);
            const Engine::Scene& scene = Engine::SceneManager::GetActiveScene();
            if (DeveloperTools().count(scene.name()) > 0)
                continue;
            for (Engine::GameObject* root : scene.GetRootGameObjects())
                Read(*root, scene.name() + ":", shown);
        }
        Engine::SceneManager::LoadScene("MainMenu");
        Frames(3);
        std::vector<std::string> names;
        for (const auto& [name, builder] : Engine::Runtime::Current().templates)
            if (DeveloperTools().count(name) == 0)
                names.push_back(name);
        for (const std::string& name : names) {
            Engine::GameObject* made = Engine::Resources::Instantiate(name);
            if (made == nullptr)
                continue;
            Frames();
            if (!made->IsDestroyed()) {
                Read(*made, "template " + name + ":", shown);
                Engine::DestroyImmediate(made);
            }
        }
        return shown;
    }

    // The developers' own scenes and tools, in English by design.
    static const std::set<std::string>& DeveloperTools() {
        static const std::set<std::string> tools{std::string(ScenePanel::kIdentityTestScene),
                                                 std::string(ScenePanel::kAdsTestScene),
                                                 "TestingSelection",
                                                 "CustomNetworkPlay",
                                                 "CustomCharacterSelectionScreen",
                                                 "CustomConnectionLostScreen",
                                                 std::string(FPSManager::Template.Name)};
        return tools;
    }

    // What the label shows; a label kept by a localized text that has not woken yet (it lies
    // in a hidden branch) shows its key's text once it does.
    static std::string TextOf(const Engine::Text& label) {
        if (const auto* localized = label.GetComponent<LocalizedText>()) {
            std::string text = Localization::GetString(localized->originalKey);
            return localized->unescape ? Extensions::System::UnescapeBasic(text) : text;
        }
        return label.DisplayText();
    }

    static std::string PathOf(const Engine::Transform& t) {
        std::string path = t.gameObject().name();
        for (const Engine::Transform* p = t.parent(); p != nullptr; p = p->parent())
            path = p->gameObject().name() + "/" + path;
        return path;
    }

    static void Read(Engine::GameObject& root, const std::string& prefix, Shown& shown) {
        for (const Engine::Text* label : root.GetComponentsInChildren<Engine::Text>(true)) {
            std::string where = prefix + PathOf(label->transform());
            while (shown.labels.count(where) > 0)
                where += "+";
            shown.labels[where] = TextOf(*label);
        }
        for (const Engine::Selectable* control :
             root.GetComponentsInChildren<Engine::Selectable>(true)) {
            // A fighter's card, button or team place, or a story fight, is named by the code that
            // places it after what it shows (a face-down card by its place).
            if (control->GetComponentInChildren<CharacterCard>(true) != nullptr ||
                control->GetComponent<CharacterButton>() != nullptr ||
                control->GetComponent<StoryCombatButton>() != nullptr ||
                control->GetComponent<TeamCharacterDisplay>() != nullptr)
                continue;
            bool captioned = false;
            for (const Engine::Text* label : control->GetComponentsInChildren<Engine::Text>(true))
                captioned =
                    captioned || TextOf(*label).find_first_not_of(" \n\t") != std::string::npos;
            if (!captioned)
                shown.uncaptioned.insert(prefix + PathOf(control->transform()));
        }
    }

    // Words a player reads (not a number, a sign, an arrow or a count as "x3").
    static bool HasWords(const std::string& text) {
        int run = 0;
        for (unsigned char c : text) {
            run = std::isalpha(c) || c >= 0x80 ? run + 1 : 0;
            if (run >= 2)
                return true;
        }
        return false;
    }

    // The texts that the table itself gives alike in both languages ("Versus", "No"), and the
    // names of the fighters and stages, which no language changes.
    static std::set<std::string> AlikeInTheTable(const Shown& shown) {
        std::set<std::string> alike = shown.names;
        if (const auto config = Fight::Package::Config()) {
            for (const auto& fighter : config->characters)
                if (fighter)
                    alike.insert(fighter->characterName);
            for (const auto& stage : config->stages)
                if (stage)
                    alike.insert(stage->stageName);
        }
        if (const auto* en = Localization::Table("en"))
            for (const std::string& key : en->Keys())
                if (Localization::GetString("en", key) == Localization::GetString("es", key))
                    alike.insert(Localization::GetString("en", key));
        return alike;
    }
};

TEST_F(SceneLabelsLanguageTest, NoLabelStaysInEnglishWhenThePlayerPlaysInSpanish) {
    const Shown english = WalkEveryScreenAndPopup("en");
    const Shown spanish = WalkEveryScreenAndPopup("es");
    const std::set<std::string> alike = AlikeInTheTable(spanish);
    ASSERT_GT(english.labels.size(), 100u);

    std::vector<std::string> untranslated;
    for (const auto& [where, text] : spanish.labels) {
        auto it = english.labels.find(where);
        if (it != english.labels.end() && it->second == text && HasWords(text) &&
            alike.count(text) == 0)
            untranslated.push_back(where + " \"" + text + "\"");
    }
    std::string list;
    for (const std::string& u : untranslated)
        list += "\n  " + u;
    EXPECT_TRUE(untranslated.empty()) << untranslated.size() << " labels in English:" << list;
}

TEST_F(SceneLabelsLanguageTest, EveryControlHasACaptionOfItsOwn) {
    const Shown shown = WalkEveryScreenAndPopup("en");
    EXPECT_TRUE(shown.uncaptioned.empty()) << ::testing::PrintToString(shown.uncaptioned);
}
