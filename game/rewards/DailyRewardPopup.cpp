/*
 * Runs the daily gem slots on top of the saved game, which holds the slot amounts and the cycle's
 * stamp; the count of claims is worked out again from it at each draw. Opening the popup, like the
 * countdown's Reset, first clears the slots of a finished cycle and then draws them. A click picks
 * an amount, pays it, marks the slot and saves, in that order. The video path is separate: a
 * static handler pays its reward straight into the saved game, without needing a popup.
 */
#include "game/rewards/DailyRewardPopup.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "foundation/DateTime.h"
#include "foundation/system/DateTimeExtensions.h"
#include "game/content/AudioManager.h"
#include "game/content/LocalizedText.h"
#include "game/core/GameManager.h"
#include "game/rewards/RewardText.h"
#include "platform/ui/Selectable.h"
#include "services/ads/AdsManagerCustom.h"

namespace {

// An amount of -1 marks an unclaimed slot. A save without rewards, or with too few slots, is
// filled up with -1 and surplus entries are cut, so callers can index up to kRewardSlots. The
// reference points into the saved data, so writing through it changes what the next save stores.
std::vector<std::int32_t>& Slots(SavedData& data) {
    if (!data.rewards)
        data.rewards.emplace();
    data.rewards->resize(SavedData::kRewardSlots, -1);
    return *data.rewards;
}

Engine::Text* AmountLabel(Engine::GameObject& slot) {
    auto* marker = slot.GetComponentInChildren<RewardText>(true);
    return marker != nullptr ? marker->GetComponent<Engine::Text>() : nullptr;
}

Engine::GameObject* OpenedLook(Engine::GameObject& slot) {
    Engine::Transform& t = slot.transform();
    return t.childCount() > 0 ? &t.GetChild(0)->gameObject() : nullptr;
}

}  // namespace

std::int64_t DailyRewardPopup::NowMillis() {
    return Extensions::System::ToUnixMillisecs(Extensions::DateTime::UtcNow());
}

std::int64_t DailyRewardPopup::RemainingMillis(const SavedData& data) {
    return RemainingMillis(NowMillis(), data.timestampOfLastDailyReward);
}

// One hour after the first claim, 86,400,000 - 3,600,000 leaves 82,800,000. A stamp one hour ahead
// of the clock gives 90,000,000, more than a whole cycle.
std::int64_t DailyRewardPopup::RemainingMillis(std::int64_t nowMillis, std::int64_t stampMillis) {
    // In a wider range, so a stamp at either end of the long range (a damaged or hand-edited
    // copy) cannot wrap the time left around; the result saturates at the long range.
    const __int128 left = static_cast<__int128>(kCycleMillis) -
                          (static_cast<__int128>(nowMillis) - static_cast<__int128>(stampMillis));
    return static_cast<std::int64_t>(std::clamp<__int128>(
        left, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()));
}

void DailyRewardPopup::Awake() {
    Popup::Awake();
    CheckCycleEnd();
    DrawSlots();
}

void DailyRewardPopup::Reset() {
    CheckCycleEnd();
    DrawSlots();
}

// Leaves the stamp as it is, so until the next first claim a further call just clears empty slots
// again. Nothing is saved here: after a restart the old stamp leads to the same clearing.
void DailyRewardPopup::CheckCycleEnd() {
    SavedData& data = GameManager::Instance()->savedData();
    if (RemainingMillis(data) <= 0)
        for (std::int32_t& slot : Slots(data))
            slot = -1;
}

void DailyRewardPopup::DrawSlots() {
    const std::vector<std::int32_t>& slots = Slots(GameManager::Instance()->savedData());
    // Counted afresh from the saved slots, so a popup opened in mid-cycle carries on at the right
    // claim and a redraw cannot count a slot twice.
    timesRewarded = 0;
    for (std::int32_t amount : slots)
        if (amount != -1)
            ++timesRewarded;
    // Bounded by both lists, as the scene may wire fewer buttons than the save has slots.
    for (std::size_t i = 0; i < slots.size() && i < buttons.size(); ++i) {
        Engine::GameObject* slot = buttons[i].Get();
        if (slot == nullptr)
            continue;
        const bool claimed = slots[i] != -1;
        if (Engine::GameObject* opened = OpenedLook(*slot))
            opened->SetActive(claimed);
        if (auto* button = slot->GetComponent<Engine::Button>())
            button->interactable = !claimed;
        if (claimed)
            if (Engine::Text* label = AmountLabel(*slot))
                label->text = fmt::format("{0}", slots[i]);
    }
    if (Engine::GameObject* video = videoButton.Get())
        video->SetActive(timesRewarded == 1 || timesRewarded == 2);
    if (Engine::Text* label = nextReward.Get())
        label->gameObject().SetActive(timesRewarded != 0);
}

void DailyRewardPopup::OnClickReward(int buttonIndex) {
    GameManager* game = GameManager::Instance();
    SavedData& data = game->savedData();
    std::vector<std::int32_t>& slots = Slots(data);
    if (buttonIndex < 0 || buttonIndex >= static_cast<int>(slots.size()) ||
        buttonIndex >= static_cast<int>(buttons.size()) || !buttons[buttonIndex]) {
        Engine::Log::ErrorFormat("DailyRewardPopup: there is no reward slot {0}", buttonIndex);
        return;
    }
    const auto index = static_cast<std::size_t>(buttonIndex);
    // A claimed slot's button is disabled; a second claim would spoil the cycle's sum.
    if (slots[index] != -1)
        return;
    Engine::GameObject& slot = *buttons[index];
    // Raised before the amount is chosen, so the count tested below includes this claim: 3 means
    // that this is the cycle's last slot.
    ++timesRewarded;
    if (auto* button = slot.GetComponent<Engine::Button>())
        button->interactable = false;
    if (Engine::GameObject* opened = OpenedLook(slot))
        opened->SetActive(true);

    // The upper bound is exclusive, hence the + 1 that lets 44 be drawn.
    std::int32_t amount = Engine::Random::Range(kLeastGems, kMostGems + 1);
    if (timesRewarded == SavedData::kRewardSlots) {
        // The three make 100. Only what a draw can give counts: a damaged or hand-edited slot
        // adds nothing, and the chest never takes gems.
        std::int32_t sum = 0;
        for (std::size_t other = 0; other < slots.size(); ++other)
            if (other != index && slots[other] >= 0 && slots[other] < kCycleGems)
                sum += slots[other];
        // With 20 and 31 in the other slots the last one pays 100 - 51 = 49; two draws of 44 leave
        // 12. Damaged entries of 90 and 90 would give -80, which becomes 0.
        amount = std::max(kCycleGems - sum, 0);
    }
    if (Engine::Text* label = AmountLabel(slot))
        label->text = fmt::format("{0}", amount);
    receivedSouls += amount;
    data.AddGems(amount);
    // Marked before SaveGame, so the gems and the claim are stored together; gems saved without
    // the mark would let the slot pay again after a restart.
    slots[index] = amount;
    // The cycle's stamp goes into the same save as its first claim, so a restart cannot clear
    // the slots early.
    if (timesRewarded == 1)
        data.timestampOfLastDailyReward = NowMillis();
    game->SaveGame();

    if (AudioManager* audio = AudioManager::Instance()) {
        audio->SetAmbientSoundLoop(false);
        audio->PlayAmbientSound(audioClip);
    }
    if (timesRewarded == 1 || timesRewarded == 2)
        if (Engine::GameObject* video = videoButton.Get())
            video->SetActive(true);
}

void DailyRewardPopup::OnVideoButtonClick() {
    ReceivedReward();
    // The payment outlives the popup: the video may end after it has closed.
    AdsManagerCustom::OnVideoRewarded.Add(&DailyRewardPopup::AdsManager_OnVideoRewarded);
    AdsManagerCustom* ads = AdsManagerCustom::Instance();
    // A missing ads manager counts as a failure, just like a video that could not be shown.
    const bool failed = ads == nullptr || !ads->TryShowRewardedVideo(kVideoReward);
    Engine::GameObject* video = videoButton.Get();
    if (video == nullptr)
        return;
    // The button stays, saying why nothing plays; a later press may find a video.
    if (failed)
        video->SetActive(true);
    LocalizedText::ShowKeyWhile(*video, kVideoUnavailableKey, failed, videoCaption);
}

void DailyRewardPopup::ReceivedReward() {
    if (Engine::GameObject* video = videoButton.Get())
        video->SetActive(false);
}

// The event carries an identifier, and a reward with a different one is not paid here. The save
// follows at once, since no popup may be left to do it later.
void DailyRewardPopup::AdsManager_OnVideoRewarded(const std::string& rewardIdentifier) {
    if (rewardIdentifier != kVideoReward)
        return;
    GameManager* game = GameManager::Instance();
    if (game == nullptr)
        return;
    game->savedData().AddGems(AdsManagerCustom::kMoneyRewardGems);
    game->SaveGame();
}
