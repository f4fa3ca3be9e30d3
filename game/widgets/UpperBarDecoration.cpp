/*
 * Keeps the top bar's numbers and draws them in three separate parts: energy, items and gems. A
 * routine started on waking calls UpdateUI each second, which pulls gems from the saved game and
 * energy from the recharging resource. Setters change a number and redraw its part at once. The
 * energy clock has two sources: energyCharge when the resource has filled it, else the saved
 * recharge seconds.
 */
#include "game/widgets/UpperBarDecoration.h"

#include <fmt/format.h>

#include <algorithm>

#include "foundation/engine/LayoutRectExtensions.h"
#include "foundation/system/FloatExtensions.h"
#include "foundation/system/IntegerExtensions.h"
#include "game/core/GameManager.h"
#include "game/rewards/RealtimeResourceManager.h"

using Extensions::System::ClampToPositive;

void UpperBarDecoration::Awake() {
    BaseDecoration::Awake();
    DrawEnergyBar();
    DrawItems();
    DrawGems();
    // The real values from the start, not the bar's own zeros until the first refresh.
    UpdateUI();
    StartRoutine(StartRefreshing());
}

Engine::Routine UpperBarDecoration::StartRefreshing() {
    for (;;) {
        // The wait comes first because Awake has just called UpdateUI itself.
        co_await Engine::WaitForSeconds(kRefreshSeconds);
        UpdateUI();
    }
}

void UpperBarDecoration::SetCurrentEnergy(std::int32_t value) {
    // Set by hand: drawn as given until the next refresh from the resource.
    energyCharge.reset();
    // Stored unclamped: 12 of 10 reads "12/10" while the fill stops at full.
    currentEnergy = value;
    DrawEnergyBar();
}

void UpperBarDecoration::SetMaximumEnergy(std::int32_t value) {
    energyCharge.reset();
    maximumEnergy = ClampToPositive(value);
    DrawEnergyBar();
}

void UpperBarDecoration::SetCurrentGems(std::int32_t value) {
    currentGems = ClampToPositive(value);
    DrawGems();
}

void UpperBarDecoration::SetCurrentHeals(std::int32_t value) {
    currentHeals = ClampToPositive(value);
    DrawItems();
}

void UpperBarDecoration::SetCurrentRevives(std::int32_t value) {
    currentRevives = ClampToPositive(value);
    DrawItems();
}

float UpperBarDecoration::CurrentEnergyRatio() const {
    // Also keeps the division below from a zero divisor.
    if (maximumEnergy <= 0)
        return 1.0f;
    // The casts come before the division; 3 / 10 in integers would give 0 instead of 0.3.
    return Extensions::System::ClampToUnit(static_cast<float>(currentEnergy) /
                                           static_cast<float>(maximumEnergy));
}

void UpperBarDecoration::UpdateUI() {
    if (GameManager* game = GameManager::Instance())
        SetCurrentGems(game->savedData().dragonSouls);
    UpdateEnergy();
}

void UpperBarDecoration::UpdateEnergy() {
    auto* resources = Engine::FindObjectOfType<RealtimeResourceManager>();
    RealtimeResource* energy =
        resources != nullptr ? resources->GetResource(energyResourceName) : nullptr;
    // Without the resource, the energy numbers and any earlier energyCharge stay as they were.
    if (energy == nullptr)
        return;
    // Fields are written directly, since the energy setters would reset energyCharge and redraw
    // halfway through. The single draw comes last, once charge, maximum and current value agree.
    energyCharge = EnergyCharge{energy->SecondsToCharge(), energy->ChargeInterval(),
                                energy->IsCurrentlyChargable(),
                                resources->GetChargingTimeText(energyResourceName)};
    maximumEnergy = ClampToPositive(energy->ChargableMaximum());
    currentEnergy = energy->CurrentValue();
    DrawEnergyBar();
}

void UpperBarDecoration::SettingsButtonAction() {
    OnSettingsButtonPressed();
}

void UpperBarDecoration::ShopButtonAction() {
    OnShopButtonPressed();
}

bool UpperBarDecoration::VisibleInScreen(int screenIndex) {
    return screenIndex != 0;
}

// Reads currentEnergy, maximumEnergy and energyCharge, so callers update those first. A widget
// that is not linked is skipped.
void UpperBarDecoration::DrawEnergyBar() {
    const float ratio = CurrentEnergyRatio();
    if (Engine::RectTransform* fill = energyBarFill.Get())
        Extensions::Engine::SetAnchorX(*fill, 0.0f, ratio);
    if (Engine::Text* label = energyBarText.Get()) {
        label->text = fmt::format("{0}/{1}", currentEnergy, maximumEnergy);
        // The time to the next unit while the resource recharges.
        if (energyCharge && !energyCharge->timeText.empty())
            label->text += " " + energyCharge->timeText;
    }
    if (Engine::Image* clock = energyBarClock.Get()) {
        if (energyCharge) {
            // At least 1, so a zero interval cannot divide by zero. With an interval of 600 and
            // 150 seconds to go, the clock shows 450 / 600 = 0.75; when nothing is charging it
            // shows full.
            const float interval = static_cast<float>(std::max(energyCharge->chargeInterval, 1));
            clock->SetFillAmount(
                energyCharge->charging
                    ? Extensions::System::ClampToUnit(
                          (interval - static_cast<float>(energyCharge->secondsToCharge)) / interval)
                    : 1.0f);
        } else if (currentEnergy >= kFullClockEnergy) {
            clock->SetFillAmount(1.0f);
        } else {
            GameManager* game = GameManager::Instance();
            // Without a game, 0 seconds left gives 600 / 600, a full clock.
            const std::int32_t left =
                game != nullptr ? game->savedData().secondsToRechargeEnergy : 0;
            clock->SetFillAmount(static_cast<float>(kEnergyRechargeSeconds - left) /
                                 static_cast<float>(kEnergyRechargeSeconds));
        }
    }
}

void UpperBarDecoration::DrawItems() {
    // The size tag shrinks just the "x"; the count after it keeps the label's full size.
    if (Engine::Text* label = healAmountText.Get())
        label->text = fmt::format("<size=75%>x</size>{0}", currentHeals);
    if (Engine::Text* label = reviveAmountText.Get())
        label->text = fmt::format("<size=75%>x</size>{0}", currentRevives);
}

void UpperBarDecoration::DrawGems() {
    if (Engine::Text* label = gemDisplayText.Get())
        label->text = fmt::format("{0}", currentGems);
}
