#pragma once

#include <memory>
#include <optional>

#include "game/navigation/Popup.h"
#include "game/shop/PackType.h"
#include "platform/ui/Audio.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

// Sells a fighter pack: the fighter is drawn when the popup is set up, shown once the pack is
// paid and opened; a duplicate turns into gems.
class BuyPackPopUp : public Popup {
public:
    static constexpr TemplateAttribute Template{"BuyPackPopUp"};
    static constexpr float kRockAngle = 15.0f;
    static constexpr float kRockStep = 0.08f;
    static constexpr float kSettleStep = 0.16f;
    static constexpr double kRevealDelaySeconds = 0.5;

    Engine::Ref<Engine::Text> cardName;
    Engine::Ref<Engine::Text> cardLevel;
    Engine::Ref<Engine::Image> portrait;
    Engine::Ref<Engine::GameObject> StarHolder;
    std::shared_ptr<Engine::AudioClip> clip1;
    std::shared_ptr<Engine::AudioClip> clip2;
    Engine::Ref<Engine::GameObject> particleEffect;
    Engine::Ref<Engine::GameObject> costInfo;
    PackType packType = PackType::Gold;
    HeroPack pack;
    Engine::Ref<Engine::GameObject> card;
    Engine::Ref<Engine::Image> packImage;
    Engine::Ref<Engine::Button> confirm;
    Engine::Ref<Engine::Button> cancel;
    Engine::Ref<Engine::Button> back;
    std::shared_ptr<Engine::Sprite> goldClosed;
    std::shared_ptr<Engine::Sprite> goldOpen;
    std::shared_ptr<Engine::Sprite> silverClosed;
    std::shared_ptr<Engine::Sprite> silverOpen;
    std::shared_ptr<Engine::Sprite> bronzeClosed;
    std::shared_ptr<Engine::Sprite> bronzeOpen;
    Engine::Ref<Engine::Text> dragonSoulsCost;
    Engine::Ref<Engine::Text> title;
    std::shared_ptr<Engine::Sprite> openImage;
    int cost = 0;

    void SetUp(PackType packType);
    // Pays and opens the pack, or says the gems do not reach.
    void Confirm();
    void Cancel() { Close(); }
    // The collector achievements by the size of the collection.
    static void CheckHeroAchievement();

    // Whether the pack has been paid (its opening has begun).
    bool Opened() const { return opened; }

private:
    void GeneratePack(const PackTerms& terms);
    Engine::Routine OpenPack();
    void GetPack();
    void SetPackAngle(float degrees);
    void InvalidActionPopUp_OnCloseButton() { Cancel(); }

    bool opened = false;
    bool packValid = false;
};
