#pragma once

#include <string>

#include "game/core/FightHandOver.h"
#include "game/navigation/BaseScreen.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class CharacterManager;

// The frame of every offline fight: before it, both fighters face to face with their start
// phrases and a caption that starts the fight; after it, the result phrases, the win bonus, and
// the story's next opponent (its win screen after the last one) or the way back to the main
// screen.
class FightScreen : public BaseScreen, public FightScreenState {
public:
    Engine::Ref<Engine::Text> title;
    Engine::Ref<Engine::Text> player1Text;
    Engine::Ref<Engine::Text> player2Text;
    Engine::Ref<Engine::Text> captionText;
    Engine::Ref<Engine::Image> player1Image;
    Engine::Ref<Engine::Image> player2Image;
    Engine::Ref<Engine::GameObject> captionButton;

    static constexpr const char* kStoryLegendAchievement = "achievement_super_hero_legend";

    // Refreshes the screen for the current picks and result.
    void SetUp();
    void OnPressCaption();
    // Pays the win bonus of a reported win, once per reported fight.
    void ReceiveGems();
    // Pays the win bonus of the reported fight when it was won, once (for a result view other
    // than this screen too). Nothing is paid without a report: a screen refreshed after a fight
    // that reported elsewhere, or before any fight, pays nothing.
    static void PayWinBonus();
    // The 1-based place of the fighter in the story's opponent list; the list's length when
    // it is not there.
    int ChapterNumber(int characterId) const;
    void OnCharacterRetrieved(int characterId);

    // "- Name: " in the fight screens' markup, then the phrase.
    static std::string PhraseMarkup(const std::string& fighterName, const std::string& phrase);
    // Whether the package's player 1 (the host's fighter online) won the reported fight.
    static bool Player1Won();
    // A fight has been reported: its win bonus is due once more.
    static void NewFightReported() { winBonusDue = true; }
    // No report waits for its bonus, as at the start of a run.
    static void ForgetReportedFight() { winBonusDue = false; }
    // Gems for a win at the game manager's difficulty.
    static int WinBonus();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnHide() override;

private:
    void Refresh();
    Engine::Routine StartShowingCaption();
    Engine::Routine StartFight();

    // A fight's report waits for its bonus; the first refresh of the report settles it.
    static inline bool winBonusDue = false;

    Engine::Ref<CharacterManager> catalogue_;
    Engine::RoutineHandle captionRoutine_;
};
