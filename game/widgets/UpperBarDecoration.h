#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/navigation/BaseDecoration.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// The bar across the top of the main menu: energy with its recharge clock, gems, heal and revive
// counts, and the settings and shop buttons. It draws the saved gems and the recharging energy
// resource when it is made and refreshes them every second; callers that change the gems refresh
// it sooner through UpdateUI.
class UpperBarDecoration : public BaseDecoration {
public:
    // The energy clock is full from this much energy on, whatever the maximum.
    static constexpr std::int32_t kFullClockEnergy = 10;
    static constexpr std::int32_t kEnergyRechargeSeconds = 600;
    static constexpr double kRefreshSeconds = 1.0;

    Engine::Ref<Engine::RectTransform> energyBarFill;
    Engine::Ref<Engine::Text> energyBarText;
    Engine::Ref<Engine::Image> energyBarClock;
    Engine::Ref<Engine::Text> gemDisplayText;
    Engine::Ref<Engine::Text> reviveAmountText;
    Engine::Ref<Engine::Text> healAmountText;
    std::int32_t currentEnergy = 0;
    std::int32_t maximumEnergy = 10;
    std::int32_t currentGems = 0;
    std::int32_t currentRevives = 0;
    std::int32_t currentHeals = 0;
    // The recharging resource the energy shows, when the game holds one of that name.
    std::string energyResourceName = "Energy";

    Engine::Event<> OnSettingsButtonPressed;
    Engine::Event<> OnShopButtonPressed;

    std::int32_t CurrentEnergy() const { return currentEnergy; }
    void SetCurrentEnergy(std::int32_t value);
    std::int32_t MaximumEnergy() const { return maximumEnergy; }
    void SetMaximumEnergy(std::int32_t value);
    std::int32_t CurrentGems() const { return currentGems; }
    void SetCurrentGems(std::int32_t value);
    std::int32_t CurrentHeals() const { return currentHeals; }
    void SetCurrentHeals(std::int32_t value);
    std::int32_t CurrentRevives() const { return currentRevives; }
    void SetCurrentRevives(std::int32_t value);
    // 1 without a positive maximum, else energy over maximum within 0..1.
    float CurrentEnergyRatio() const;

    // The gems from the saved game, and the energy, its maximum and the time to its next unit
    // from the recharging resource.
    void UpdateUI();
    void SettingsButtonAction();
    void ShopButtonAction();
    // Every screen but the splash (index 0).
    bool VisibleInScreen(int screenIndex) override;

protected:
    void Awake() override;

private:
    // What the recharging resource last showed; the energy clock follows it.
    struct EnergyCharge {
        std::int32_t secondsToCharge = 0;
        std::int32_t chargeInterval = 0;
        bool charging = false;
        std::string timeText;
    };

    void UpdateEnergy();
    void DrawEnergyBar();
    void DrawItems();
    void DrawGems();
    Engine::Routine StartRefreshing();

    std::optional<EnergyCharge> energyCharge;
};
