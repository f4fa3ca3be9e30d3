#pragma once

#include <optional>
#include <string>

#include "game/collection/FighterPopupBase.h"
#include "platform/ui/Animator.h"

// The card popup of the collection: the fighter's card, profile and model, and the button that
// buys the card's next level with gems.
class CollectionCharacterPopUp : public FighterPopupBase {
public:
    static constexpr TemplateAttribute Template{"CollectionCharacterPopUp"};
    static constexpr int kMaxLevel = 8;
    static constexpr const char* kLevelParameter = "Level";
    static constexpr const char* kNotEnoughGemsTitle = "InvalidActionPopUp.NotEnoughtGems.Title";
    static constexpr const char* kNotEnoughGemsContent =
        "InvalidActionPopUp.NotEnoughtGems.Content";
    static constexpr const char* kCollectorBronze = "achievement_card_collector_bronze";
    static constexpr const char* kCollectorSilver = "achievement_card_collector_silver";
    static constexpr const char* kCollectorGold = "achievement_card_collector_gold";

    // The step from a card level to the next: its price and the button's texts.
    struct LevelStep {
        int price;
        const char* english;
        const char* spanish;
        const char* label;
    };
    // The step that leaves `level`; none at level 8 and above.
    static std::optional<LevelStep> StepFrom(int level);
    // The level label of a card level ("Lv.0" to "Lv.5").
    static const char* LevelLabel(int level);

    Engine::Ref<Engine::Text> gemsText;
    Engine::Ref<Engine::Text> levelText;
    Engine::Ref<Engine::GameObject> nextLevelButton;
    Engine::Ref<Engine::Text> nextLevelButtonText;
    int neededGemsForUpdate = 0;
    // A level has been bought, on any card popup: the collection's cards show it.
    static inline Engine::Event<> OnLevelBought;

    // The card level this popup works on.
    int Level() const;
    void SetLevel(int level);
    // Whether the next level's price is known and the level-up button can be pressed.
    bool CanLevelUp() const { return priceKnown; }

    void CurrentLevelSetUp();
    // The level-up button: buys the next level, or says that the gems do not reach.
    void OnClickContinue();
    // The collector achievements by the size of the collection; each once.
    static void CheckHeroAchievement();
    Engine::Routine Repaint();
    void ClosePopUp() { Close(); }

protected:
    void Awake() override;
    void UpdateProfile() override;
    void OnModelPlaced(Engine::GameObject& model) override;
    void ClosingAction() override;

private:
    Engine::Routine StartMaterialStep(Engine::Ref<Engine::GameObject> model);
    void SetLevelUpPressable(bool pressable);
    void InvalidActionPopUp_OnGoGems() { ClosePopUp(); }

    bool priceKnown = false;
};
