/*
 * Shows a fighter at its card level and sells the next level. The level lives in the panel
 * animator's parameter, and the profile, the model's tint and the price are all read from it.
 * Placing a model starts a short routine that tints it and then sets the price, and until that has
 * run the level-up button stays off. A purchase pays, stores the new level, shows the fighter
 * again and tells the listeners.
 */
#include "game/collection/CollectionCharacterPopUp.h"

#include "game/content/Localization.h"
#include "game/core/GameManager.h"
#include "game/menus/InvalidActionPopUp.h"
#include "game/navigation/PopupManager.h"
#include "platform/services/GameServices.h"

namespace {

// Covers plain and skinned meshes, inactive children included, and skips empty material slots.
void Tint(Engine::GameObject& model, Engine::Color color) {
    auto tint = [&](Engine::Renderer* renderer) {
        for (const auto& material : renderer->materials())
            if (material)
                material->color = color;
    };
    for (auto* r : model.GetComponentsInChildren<Engine::MeshRenderer>(true))
        tint(r);
    for (auto* r : model.GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true))
        tint(r);
}

}  // namespace

// Keyed by the level being left, and so is the label: leaving level 4 costs 80 gems and reads
// "Lv.1". From nothing to unlocked costs 10 + 15 + 20 = 45 gems, and the five stars add 670.
// Levels -1 and 0 share a step, as a purchase takes both to level 1.
std::optional<CollectionCharacterPopUp::LevelStep> CollectionCharacterPopUp::StepFrom(int level) {
    switch (level) {
        case -1:
        case 0:
            return LevelStep{10, "Flip", "Voltear", "Lv.0"};
        case 1:
            return LevelStep{15, "Reveal", "Revelar", "Lv.0"};
        case 2:
            return LevelStep{20, "Unlock", "Desbloquear", "Lv.0"};
        case 3:
            return LevelStep{50, "Upgrade", "Mejorar", "Lv.0"};
        case 4:
            return LevelStep{80, "Upgrade", "Mejorar", "Lv.1"};
        case 5:
            return LevelStep{120, "Upgrade", "Mejorar", "Lv.2"};
        case 6:
            return LevelStep{170, "Upgrade", "Mejorar", "Lv.3"};
        case 7:
            return LevelStep{250, "Upgrade", "Mejorar", "Lv.4"};
        default:
            return std::nullopt;
    }
}

const char* CollectionCharacterPopUp::LevelLabel(int level) {
    if (auto step = StepFrom(level))
        return step->label;
    return "Lv.5";
}

void CollectionCharacterPopUp::Awake() {
    FighterPopupBase::Awake();
    // Until the fighter's definition has come and the price with it, there is
    // nothing to buy.
    SetLevelUpPressable(false);
}

// Without an animator the level reads 0 and SetLevel has no effect.
int CollectionCharacterPopUp::Level() const {
    return popupPanelAnimator ? popupPanelAnimator->GetInteger(kLevelParameter) : 0;
}

void CollectionCharacterPopUp::SetLevel(int level) {
    if (popupPanelAnimator)
        popupPanelAnimator->SetInteger(kLevelParameter, level);
}

// Keeps the flag and the button together. OnClickContinue tests the flag, so a press is refused
// even when there is no button component to switch off.
void CollectionCharacterPopUp::SetLevelUpPressable(bool pressable) {
    priceKnown = pressable;
    if (nextLevelButton)
        if (auto* button = nextLevelButton->GetComponent<Engine::Button>())
            button->interactable = pressable;
}

void CollectionCharacterPopUp::UpdateProfile() {
    FighterPopupBase::UpdateProfile();
    if (characterModelHolder)
        characterModelHolder->gameObject().SetActive(Level() != 0);
    RebuildProfileLayout();
}

void CollectionCharacterPopUp::OnModelPlaced(Engine::GameObject& model) {
    StartRoutine(StartMaterialStep(&model));
}

// The wait lets a caller set the level after the identifier, as CollectionScreen::OpenCardPopup
// does. UpdateProfile may have hidden the holder while the level still read 0, so it is shown
// again here. The model is tested after the wait, as it may be gone by then.
Engine::Routine CollectionCharacterPopUp::StartMaterialStep(Engine::Ref<Engine::GameObject> model) {
    co_await Engine::NextFixedStep();
    const int level = Level();
    if (level != 0 && characterModelHolder)
        characterModelHolder->gameObject().SetActive(true);
    if (model) {
        // Levels 1 and 2 show a black silhouette; from level 3, unlocked, the model turns light
        // grey.
        if (level > 2)
            Tint(*model, Engine::Color(0.75f, 0.75f, 0.75f, 1.0f));
        else if (level > 0)
            Tint(*model, Engine::Color::Black());
    }
    CurrentLevelSetUp();
}

void CollectionCharacterPopUp::CurrentLevelSetUp() {
    const int level = Level();
    if (auto step = StepFrom(level)) {
        neededGemsForUpdate = step->price;
        if (nextLevelButtonText)
            nextLevelButtonText->text =
                Localization::CurrentLanguage() == "en" ? step->english : step->spanish;
        if (levelText)
            levelText->text = step->label;
        if (gemsText)
            gemsText->text = std::to_string(step->price);
        SetLevelUpPressable(true);
        return;
    }
    // No step leaves this level, so the button goes away and the flag is cleared with it.
    if (nextLevelButton)
        nextLevelButton->SetActive(false);
    SetLevelUpPressable(false);
    if (gemsText)
        gemsText->text = std::to_string(neededGemsForUpdate);
    if (level == kMaxLevel && levelText)
        levelText->text = LevelLabel(level);
}

void CollectionCharacterPopUp::OnClickContinue() {
    GameManager* game = GameManager::Instance();
    SavedData& data = game->savedData();
    const int saved = data.GetCharacterLevel(characterIdentifier);
    // The price is not known yet (the definition is still downloading), or there
    // is no level left to buy: nothing to pay for.
    if (!priceKnown || saved >= kMaxLevel)
        return;
    if (!data.PayGems(neededGemsForUpdate)) {
        if (auto* popup = PopupManager::Instance()->ShowPopup<InvalidActionPopUp>()) {
            popup->SetUp(kNotEnoughGemsTitle, kNotEnoughGemsContent, true);
            popup->OnGoGems.Add(this, &CollectionCharacterPopUp::InvalidActionPopUp_OnGoGems);
        }
        return;
    }
    // A fighter not owned (-1) or face down (0) goes to 1; after that each purchase adds one, so 3
    // becomes 4.
    const int next = saved > 0 ? saved + 1 : 1;
    data.UnlockCharacter(characterIdentifier, next);
    // Set before the fighter is shown again, because UpdateProfile and the material step read the
    // level from the animator.
    SetLevel(next);
    // The next price comes with the model's material step.
    SetLevelUpPressable(false);
    SetCharacterIdentifier(characterIdentifier);
    // Runs before the save, so that a newly set achievement flag is there to be saved.
    CheckHeroAchievement();
    game->SaveGame();
    OnLevelBought.Invoke();
    StartRoutine(Repaint());
}

// Needs a live GameManager. A missing collection counts as 0. Each tier is judged by itself: with
// 30 fighters and no flags set, bronze and silver both unlock in one call, and the flags keep a
// later call from unlocking them again.
void CollectionCharacterPopUp::CheckHeroAchievement() {
    SavedData& data = GameManager::Instance()->savedData();
    const std::size_t owned = data.unlockedCharacters ? data.unlockedCharacters->size() : 0;
    struct Tier {
        std::size_t count;
        const char* achievement;
        int slot;
    };
    const Tier tiers[] = {{15, kCollectorBronze, SavedData::ACHIEVEMENT_COLLECTOR_BRONZE},
                          {30, kCollectorSilver, SavedData::ACHIEVEMENT_COLLECTOR_SILVER},
                          {50, kCollectorGold, SavedData::ACHIEVEMENT_COLLECTOR_GOLD}};
    for (const Tier& tier : tiers) {
        if (owned >= tier.count && !data.Achievement(tier.slot)) {
            PlatformServices::GameServices::UnlockAchievement(tier.achievement);
            data.SetAchievement(tier.slot, true);
        }
    }
}

Engine::Routine CollectionCharacterPopUp::Repaint() {
    co_await Engine::EndOfFrame();
    RebuildProfileLayout();
    co_await Engine::NextFrame();
}

// At level 0 or below, the model still in the holder is destroyed on closing; the child count is
// tested first because the holder may be empty.
void CollectionCharacterPopUp::ClosingAction() {
    if (Level() <= 0 && characterModelHolder && characterModelHolder->childCount() > 0)
        Engine::Destroy(&characterModelHolder->GetChild(0)->gameObject());
}
