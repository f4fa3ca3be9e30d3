/*
 * Builds the object trees of five reward popups in code. Each BuildPopup makes a PopupFrame, fills
 * its panel with labels, images and buttons, and then calls AddPopup, since the popup component
 * goes on the frame's root last. The pointers gathered while filling the panel are copied into the
 * popup's fields after that, and the root object is returned. Titles and captions are given as
 * localization keys, while labels made with empty text hold amounts or the countdown and start
 * blank.
 */
#include "scenes/RewardPopupTemplates.h"

#include <string>

#include "game/rewards/NextReward.h"
#include "game/rewards/RewardText.h"
#include "platform/ui/UI.h"
#include "scenes/UiBuild.h"

namespace {

using UiBuild::Localized;

using Engine::GameObject;
using Engine::Transform;

// A group of one kind of reward: its icon and its count.
GameObject* CountGroup(const std::string& name, const std::string& icon, const std::string& key,
                       Transform* parent, Engine::RichText** count) {
    // Child names grow from `name`: "Gems" gives GemsIcon, GemsCaption and GemsCount. The count
    // label goes out through `count`, which must not be null, and the group is the return value,
    // so the caller can keep both.
    GameObject* group = UiBuild::Panel(name, parent);
    UiBuild::Image(name + "Icon", &group->transform(), icon)->raycastTarget = false;
    UiBuild::LocalizedLabel(name + "Caption", key, &group->transform());
    *count = UiBuild::Label(name + "Count", "", &group->transform());
    return group;
}

}  // namespace

// Three chests: the opened look (the amount) is each one's first child; the closed look's label
// comes after it.
template <>
GameObject* BuildPopup<DailyRewardPopup>() {
    UiBuild::PopupFrame<DailyRewardPopup> frame;
    Transform* panel = frame.panel();
    UiBuild::LocalizedLabel("Title", "Popup.DailyReward.Title", panel);
    UiBuild::LocalizedLabel("Caption", "Popup.DailyReward.Caption", panel);
    GameObject* row = UiBuild::Panel("Slots", panel);
    row->AddComponent<Engine::HorizontalLayoutGroup>();
    std::vector<Engine::Button*> slots;
    for (int i = 0; i < 3; ++i) {
        // The empty label matters: with a text, Button would add its own label child first and
        // "Opened" would no longer be child 0. As built, a slot has Opened as child 0 and Chest as
        // child 1.
        Engine::Button* slot =
            UiBuild::Button("RewardSlot" + std::to_string(i + 1), "", &row->transform());
        GameObject* opened = UiBuild::Panel("Opened", &slot->transform());
        UiBuild::Label("Amount", "", &opened->transform())->gameObject().AddComponent<RewardText>();
        UiBuild::LocalizedLabel("AmountCaption", "UpperBar.Gems", &opened->transform());
        UiBuild::LocalizedLabel("Chest", "Popup.DailyReward.Chest", &slot->transform());
        slots.push_back(slot);
    }
    // Its name is the one the advertisement layer reopens after a video closed early.
    Engine::Button* video =
        UiBuild::LocalizedButton("VideoButtonPanel", "UI.Button.WatchVideo", panel);
    Engine::RichText* countdown = UiBuild::Label("NextReward", "", panel);
    countdown->gameObject().AddComponent<NextReward>();
    Engine::Button* close = UiBuild::LocalizedButton("CloseButton", "UI.Button.Close", panel);

    auto* popup = frame.AddPopup();
    // This is a second loop because the popup does not exist before AddPopup. Bind takes methods
    // without arguments, so the index is captured by hand: i = 1 is "RewardSlot2", lands in
    // buttons[1] and calls OnClickReward(1). Both must keep the same order.
    for (int i = 0; i < 3; ++i) {
        popup->buttons.emplace_back(&slots[i]->gameObject());
        // The handler holds a Ref instead of a bare pointer, so a press after the popup is gone
        // finds null and does nothing.
        Engine::Ref<DailyRewardPopup> target = popup;
        slots[i]->onClick.Add(
            [target, i] {
                if (DailyRewardPopup* p = target.Get())
                    p->OnClickReward(i);
            },
            popup);
    }
    popup->videoButton = &video->gameObject();
    UiBuild::Bind(video, popup, &DailyRewardPopup::OnVideoButtonClick);
    // The field takes the label; the NextReward component sits on that same object.
    popup->nextReward = countdown;
    popup->closeButton = close;
    popup->audioClip = Engine::AudioClip::Create("daily_reward", 1.5f);
    return &popup->gameObject();
}

// The card comes from the "CharacterCard" template, so that template has to be registered before
// this popup is built.
template <>
GameObject* BuildPopup<RewardCapsulePopup>() {
    UiBuild::PopupFrame<RewardCapsulePopup> frame;
    Transform* panel = frame.panel();
    UiBuild::LocalizedLabel("Title", "Popup.RewardCapsule.Title", panel);
    Engine::Image* capsule = UiBuild::Image("Capsule", panel, "reward_capsule");
    GameObject* card = Engine::Resources::Instantiate("CharacterCard", panel);
    auto* popup = frame.AddPopup();
    popup->capsuleInstance = &capsule->gameObject();
    // If no card could be made, the popup's card field keeps its default and the popup is still
    // returned.
    if (card != nullptr)
        popup->card = card->GetComponent<CharacterCard>();
    return &popup->gameObject();
}

// One panel holds three kinds of content: an item group with icon and amount, a gem group, and a
// character card. Both groups are left active here, while the card starts hidden.
template <>
GameObject* BuildPopup<RewardCapsuleItemPopup>() {
    UiBuild::PopupFrame<RewardCapsuleItemPopup> frame;
    Transform* panel = frame.panel();
    UiBuild::LocalizedLabel("Title", "Popup.RewardCapsule.Title", panel);
    GameObject* item = UiBuild::Panel("RewardItemGroup", panel);
    Engine::Image* icon = UiBuild::Image("GeneralRewardIcon", &item->transform(), "energy_capsule");
    Engine::RichText* amount = UiBuild::Label("GeneralRewardAmount", "", &item->transform());
    GameObject* gems = UiBuild::Panel("GemGroup", panel);
    UiBuild::Image("GemIcon", &gems->transform(), "gem_icon");
    Engine::RichText* gemAmount = UiBuild::Label("GemRewardAmount", "", &gems->transform());
    GameObject* card = Engine::Resources::Instantiate("CharacterCard", panel);
    Engine::Button* ok = UiBuild::LocalizedButton("AcceptButton", "UI.Button.OK", panel);

    auto* popup = frame.AddPopup();
    // There is a single icon image for general rewards, so the popup is handed all three capsule
    // sprites. The image itself starts with the energy one.
    popup->energyIcon = Engine::Sprite::Named("energy_capsule");
    popup->healIcon = Engine::Sprite::Named("heal_capsule");
    popup->plutoniumIcon = Engine::Sprite::Named("plutonium_capsule");
    if (card != nullptr) {
        popup->characterCard = card->GetComponent<CharacterCard>();
        card->SetActive(false);
    }
    popup->rewardItemGroup = item;
    popup->gemGroup = gems;
    popup->generalRewardAmount = amount;
    popup->generalRewardIcon = icon;
    popup->gemRewardAmount = gemAmount;
    popup->acceptButton = ok;
    return &popup->gameObject();
}

template <>
GameObject* BuildPopup<RewardObtainedPopup>() {
    UiBuild::PopupFrame<RewardObtainedPopup> frame;
    Transform* panel = frame.panel();
    UiBuild::LocalizedLabel("Title", "Popup.RewardObtained.Title", panel);
    // Each pointer is set by its CountGroup call below before it is copied into the popup.
    Engine::RichText *energy = nullptr, *gems = nullptr, *plutonium = nullptr, *health = nullptr;
    GameObject* energyGroup =
        CountGroup("Energy", "energy_capsule", "UpperBar.Energy", panel, &energy);
    GameObject* gemGroup = CountGroup("Gems", "gem_icon", "UpperBar.Gems", panel, &gems);
    GameObject* plutoniumGroup =
        CountGroup("Plutonium", "plutonium_capsule", "Reward.Plutonium", panel, &plutonium);
    GameObject* healthGroup =
        CountGroup("Health", "heal_capsule", "UpperBar.Heals", panel, &health);
    Engine::Button* ok = UiBuild::LocalizedButton("AcceptButton", "UI.Button.OK", panel);

    auto* popup = frame.AddPopup();
    popup->energyGroup = energyGroup;
    popup->gemGroup = gemGroup;
    popup->plutoniumGroup = plutoniumGroup;
    popup->healthGroup = healthGroup;
    popup->energyText = energy;
    popup->gemText = gems;
    popup->plutoniumText = plutonium;
    popup->healthText = health;
    popup->acceptButton = ok;
    // This comes after the groups and texts are assigned, so the popup has them when it is given
    // an empty reward set as its starting state.
    popup->ShowRewardSet(RewardSet{});
    return &popup->gameObject();
}

// The OK button is bound straight to AcceptButtonAction here and is not stored in a field.
template <>
GameObject* BuildPopup<ReceivedGemsPopUp>() {
    UiBuild::PopupFrame<ReceivedGemsPopUp> frame;
    Transform* panel = frame.panel();
    UiBuild::LocalizedLabel("Title", "Popup.ReceivedGems.Title", panel);
    UiBuild::LocalizedLabel("Caption", "Popup.ReceivedGems.Caption", panel);
    Engine::Button* ok = UiBuild::LocalizedButton("AcceptButton", "UI.Button.OK", panel);
    auto* popup = frame.AddPopup();
    UiBuild::Bind(ok, popup, &ReceivedGemsPopUp::AcceptButtonAction);
    return &popup->gameObject();
}
