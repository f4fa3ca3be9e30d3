/*
 * Draws a fighter for a pack, takes the gems and plays the opening before the card is revealed.
 * SetUp must run first: it fixes the price and both pictures and has GeneratePack draw the fighter
 * and fill the still hidden card. Confirm takes the payment and starts OpenPack, which rocks the
 * pack, hands out the result through GetPack, saves and then reveals the card. The flag packValid
 * guards the payment, and opened keeps a pack from being paid twice.
 */
#include "game/shop/BuyPackPopUp.h"

#include <algorithm>

#include "game/collection/CollectionCharacterPopUp.h"
#include "game/collection/CollectionScreen.h"
#include "game/content/AudioManager.h"
#include "game/content/CharacterManager.h"
#include "game/content/Localization.h"
#include "game/core/GameManager.h"
#include "game/menus/InvalidActionPopUp.h"
#include "game/navigation/PopupManager.h"

namespace {

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get())
        o->SetActive(active);
}

void SetActive(const Engine::Ref<Engine::Button>& button, bool active) {
    if (Engine::Button* b = button.Get())
        b->gameObject().SetActive(active);
}

void PlayEffect(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySoundEffect(clip);
}

}  // namespace

void BuyPackPopUp::SetUp(PackType type) {
    packType = type;
    const auto terms = TermsOf(type);
    // Terms exist only for the three types of the enumeration, so in this branch the last arm of
    // both picture choices can only mean bronze.
    if (terms) {
        if (Engine::Image* image = packImage.Get())
            image->sprite = type == PackType::Gold     ? goldClosed
                            : type == PackType::Silver ? silverClosed
                                                       : bronzeClosed;
        GeneratePack(*terms);
        cost = terms->price;
        // Kept aside until OpenPack swaps it in at the reveal; the closed picture is on show until
        // then.
        openImage = type == PackType::Gold     ? goldOpen
                    : type == PackType::Silver ? silverOpen
                                               : bronzeOpen;
    } else {
        Engine::Log::ErrorFormat("BuyPackPopUp: there is no pack of type {0}",
                                 static_cast<int>(type));
    }
    if (Engine::Text* text = dragonSoulsCost.Get())
        text->text = std::to_string(cost);
}

void BuyPackPopUp::GeneratePack(const PackTerms& terms) {
    auto* characters = GameManager::Instance()->Get<CharacterManager>();
    const int count = characters != nullptr ? characters->CharacterCount() : 0;
    // Leaving here skips the line that sets packValid, so on a new popup Confirm refuses the pack
    // before it takes any gems.
    if (count <= 0) {
        Engine::Log::Error("BuyPackPopUp: the catalogue holds no fighters to draw");
        return;
    }
    const int id = Engine::Random::Range(0, count);
    const GameCharacter& fighter = characters->GetCharacter(id);
    if (Engine::Text* text = cardName.Get())
        text->text = fighter.Name();
    if (Engine::Text* text = cardLevel.Get())
        text->text = "LVL " + std::to_string(terms.stars);
    if (Engine::Image* image = portrait.Get())
        image->sprite = fighter.Portrait();
    if (Engine::GameObject* holder = StarHolder.Get()) {
        Engine::Transform& stars = holder->transform();
        // The smaller of the two numbers bounds the loop, so a holder with fewer children than the
        // pack has stars is never asked for a child it lacks: 5 stars and 3 children light 3.
        for (int i = 0; i < std::min(terms.stars, stars.childCount()); ++i)
            stars.GetChild(i)->gameObject().SetActive(true);
    }
    // The draw is settled here, before payment. GetPack hands out this same id, so the fighter on
    // the card and the one received cannot differ.
    pack = HeroPack{id, terms.level, terms.refund};
    packValid = true;
}

void BuyPackPopUp::Confirm() {
    if (opened)
        return;
    // A pack the table does not know is never handed out, least of all for nothing.
    if (!packValid) {
        Engine::Log::ErrorFormat("BuyPackPopUp: pack of type {0} refused: it is not for sale",
                                 static_cast<int>(packType));
        return;
    }
    GameManager* game = GameManager::Instance();
    // Paid here, when the opening starts: the balance is checked at the moment it is taken.
    if (game->savedData().PayGems(cost)) {
        // Set before the routine starts, so a second press during the animation returns at the top
        // instead of paying again. A refused payment leaves it false, and the pack can still be
        // bought.
        opened = true;
        StartRoutine(OpenPack());
        return;
    }
    if (auto* popup = PopupManager::Instance()->ShowPopup<InvalidActionPopUp>()) {
        popup->SetUp(InvalidActionPopUp::kNotEnoughGemsTitle,
                     InvalidActionPopUp::kNotEnoughGemsContent, true);
        // Closing the notice closes this popup as well, through Cancel.
        popup->OnCloseButton.Add(this, &BuyPackPopUp::InvalidActionPopUp_OnCloseButton);
    }
}

void BuyPackPopUp::SetPackAngle(float degrees) {
    if (Engine::Image* image = packImage.Get())
        image->transform().localRotation = Engine::Quaternion::Euler(0, 0, degrees);
}

Engine::Routine BuyPackPopUp::OpenPack() {
    SetActive(confirm, false);
    SetActive(cancel, false);
    SetActive(costInfo, false);

    struct Phase {
        float from;
        float to;
        float step;
    };
    // Each phase starts at the angle where the one before it ended, so the pack swings without a
    // jump: 0, 15, -15, 15, -15 and back to 0 degrees.
    const Phase phases[] = {{0, kRockAngle, kRockStep},
                            {kRockAngle, -kRockAngle, kRockStep},
                            {-kRockAngle, kRockAngle, kRockStep},
                            {kRockAngle, -kRockAngle, kRockStep},
                            {-kRockAngle, 0, kSettleStep}};
    for (const Phase& phase : phases) {
        float t = phase.step;
        while (true) {
            SetPackAngle(Engine::Mathf::Lerp(phase.from, phase.to, t));
            co_await Engine::NextFixedStep();
            // Tested after drawing, so the step that reaches the end of the phase is still shown.
            // With a step of 0.08, t is 0.96 after 12 rounds and 1.04 in the 13th, which is the
            // last; the settling phase at 0.16 takes 7. The whole rocking lasts 59 fixed steps.
            if (t >= 1.0f)
                break;
            t += phase.step;
        }
    }

    SetActive(particleEffect, true);
    PlayEffect(clip1);
    // The result is handed out and saved before the first wait of the reveal, so the save holds
    // both the payment and what it bought even if the card is never seen.
    GetPack();
    GameManager::Instance()->SaveGame();

    co_await Engine::WaitForSeconds(kRevealDelaySeconds);

    if (Engine::Text* text = title.Get())
        text->text = Localization::CurrentLanguage() == "en" ? "CONGRATULATIONS!" : "¡ENHORABUENA!";
    if (Engine::Image* image = packImage.Get())
        image->sprite = openImage;
    SetActive(card, true);
    PlayEffect(clip2);
    SetActive(back, true);
}

void BuyPackPopUp::GetPack() {
    SavedData& data = GameManager::Instance()->savedData();
    const int held = data.GetCharacterLevel(pack.id);
    // An equal level counts as a duplicate: for a level 3 pack, a fighter held at 3 or 4 brings
    // the refund, while one held at 2 is raised to 3.
    if (held >= pack.level) {
        if (auto* popup = PopupManager::Instance()->ShowPopup<InvalidActionPopUp>()) {
            popup->SetUp(InvalidActionPopUp::kChangeHeroForGemsTitle,
                         InvalidActionPopUp::kChangeHeroForGemsContent, false);
            popup->OnCloseButton.Add(this, &BuyPackPopUp::InvalidActionPopUp_OnCloseButton);
        }
        data.AddGems(pack.gemsToReturn);
    } else {
        // Adds a new fighter, or raises a lower level to the pack's.
        data.UnlockCharacter(pack.id, pack.level);
    }
    if (CollectionScreen* collection = CollectionScreen::me.Get())
        collection->UpdateCards();
    // Runs after the unlock, so a fighter just added is already in the saved data when the
    // achievements are checked.
    CheckHeroAchievement();
}

void BuyPackPopUp::CheckHeroAchievement() {
    CollectionCharacterPopUp::CheckHeroAchievement();
}
