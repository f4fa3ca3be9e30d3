/*
 * Builds the object trees of the shop screen and of the pack popup, and ties their buttons to the
 * methods of ShopScreen and BuyPackPopUp. The shop's component exists before its widgets and has
 * its fields filled in as they are made; the popup's component is added last, once its whole panel
 * stands. Button handlers hold an Engine::Ref to the component instead of a bare pointer, so a
 * press that comes after the component is gone does nothing.
 */
#include "scenes/ShopTemplates.h"

#include "game/content/LocalizedText.h"
#include "game/shop/BuyPackPopUp.h"
#include "game/shop/ShowDragonSouls.h"
#include "platform/ui/UI.h"
#include "scenes/UiBuild.h"

namespace {

using Engine::GameObject;
using Engine::Transform;

// A tab button: its picture tells which tab is selected.
GameObject* TabButton(ShopScreen* shop, const std::string& name, const std::string& key,
                      void (ShopScreen::*action)(bool), Transform* parent) {
    Engine::Button* button = UiBuild::LocalizedButton(name, key, parent);
    Engine::Ref<ShopScreen> ref = shop;
    // Written out by hand because UiBuild::Bind takes methods without parameters, while a tab
    // action takes a bool. A press by the player passes true.
    button->onClick.Add(
        [ref, action] {
            if (ShopScreen* s = ref.Get())
                (s->*action)(true);
        },
        shop);
    return &button->gameObject();
}

// A pack's button: its name, then its price in gems.
void PackButton(ShopScreen* shop, const std::string& name, const std::string& key,
                const std::string& price, void (ShopScreen::*action)(), Transform* parent) {
    Engine::Button* button = UiBuild::LocalizedButton(name, key, parent);
    // An empty price means no "Price" child at all. The gold pack passes "500" and gets one; the
    // Back button passes "" and is left with its caption alone, which lets it share this helper.
    if (!price.empty())
        UiBuild::Label("Price", price, &button->transform());
    UiBuild::Bind(button, shop, action);
}

}  // namespace

ShopScreen* BuildShopScreen(Transform* canvas) {
    ShopScreen* shop = UiBuild::Screen<ShopScreen>("ShopScreen", canvas);
    Transform* t = &shop->transform();
    UiBuild::Label("Title", "", t)->gameObject().AddComponent<LocalizedText>()->originalKey =
        "MainMenu.Button.Shop";
    // The counter component goes on the label's own object, so the text it is given on the next
    // line is looked up right beside it.
    auto* counter = UiBuild::Label("Gems", "", t)->gameObject().AddComponent<ShowDragonSouls>();
    counter->soulsText = counter->GetComponent<Engine::Text>();
    shop->greenButton = Engine::Sprite::Named("button_green");
    shop->blueButton = Engine::Sprite::Named("button_blue");
    shop->gemsButton = TabButton(shop, "GemsTab", "Shop.Tab.Gems", &ShopScreen::GemsButtonClick, t);
    shop->heroesButton =
        TabButton(shop, "HeroesTab", "Shop.Tab.Heroes", &ShopScreen::HeroesButtonClick, t);

    GameObject* gems = UiBuild::Panel("GemsPanel", t);
    Engine::Ref<ShopScreen> ref = shop;
    Engine::Button* video =
        UiBuild::LocalizedButton("FreeGemsButton", "Shop.FreeGems", &gems->transform());
    shop->videoButton = &video->gameObject();
    // Like the tabs, this press carries an argument, so it needs its own lambda. The string is
    // handed to ShowRewardedVideo as it stands.
    video->onClick.Add(
        [ref] {
            if (ShopScreen* s = ref.Get())
                s->ShowRewardedVideo("money");
        },
        shop);
    shop->gemsPanel = gems;

    GameObject* heroes = UiBuild::Panel("HeroesPanel", t);
    PackButton(shop, "GoldPackButton", "Shop.Pack.Gold", "500", &ShopScreen::BuyGoldPack,
               &heroes->transform());
    PackButton(shop, "SilverPackButton", "Shop.Pack.Silver", "250", &ShopScreen::BuySilverPack,
               &heroes->transform());
    PackButton(shop, "BronzePackButton", "Shop.Pack.Bronze", "100", &ShopScreen::BuyBronzePack,
               &heroes->transform());
    // Both panels are left active by this builder; it does not choose the tab that is open at the
    // start.
    shop->heroesPanel = heroes;

    PackButton(shop, "BackButton", "UI.Button.Back", "", &ShopScreen::BackButtonAction, t);
    return shop;
}

template <>
GameObject* BuildPopup<BuyPackPopUp>() {
    // The frame makes the root and the "Panel" object at once, but the popup component joins the
    // root only in AddPopup. Everything the component refers to can therefore be built first.
    UiBuild::PopupFrame<BuyPackPopUp> frame;
    Transform* panel = frame.panel();
    Engine::RichText* title = UiBuild::Label("Title", "", panel);
    Engine::Image* packImage = UiBuild::Image("Pack", panel);
    GameObject* costInfo = UiBuild::Panel("CostInfo", panel);
    Engine::RichText* price = UiBuild::Label("Cost", "", &costInfo->transform());
    GameObject* particles = GameObject::Create("Particles", panel);
    // The popup starts in its closed-pack state: the particles, the card and the Back button are
    // inactive, while the cost, Confirm and Cancel are visible.
    particles->SetActive(false);

    // The card the pack gives, shown once it is open.
    GameObject* card = UiBuild::Panel("Card", panel);
    Engine::Image* portrait = UiBuild::Image("Portrait", &card->transform());
    Engine::RichText* name = UiBuild::Label("Name", "", &card->transform());
    Engine::RichText* level = UiBuild::Label("Level", "", &card->transform());
    GameObject* stars = UiBuild::Panel("Stars", &card->transform());
    // Five star pictures are made, all hidden, so a card's stars can be shown by switching
    // children on without creating objects.
    for (int i = 0; i < 5; ++i)
        UiBuild::Image("Star", &stars->transform(), "card_star")->gameObject().SetActive(false);
    card->SetActive(false);

    Engine::Button* confirm = UiBuild::LocalizedButton("ConfirmButton", "UI.Button.Buy", panel);
    Engine::Button* cancel = UiBuild::LocalizedButton("CancelButton", "UI.Button.Cancel", panel);
    Engine::Button* back = UiBuild::LocalizedButton("BackButton", "UI.Button.Back", panel);
    back->gameObject().SetActive(false);

    auto* popup = frame.AddPopup();
    popup->title = title;
    popup->packImage = packImage;
    popup->costInfo = costInfo;
    popup->dragonSoulsCost = price;
    popup->particleEffect = particles;
    popup->card = card;
    popup->portrait = portrait;
    popup->cardName = name;
    popup->cardLevel = level;
    popup->StarHolder = stars;
    popup->confirm = UiBuild::Bind(confirm, popup, &BuyPackPopUp::Confirm);
    popup->cancel = UiBuild::Bind(cancel, popup, &BuyPackPopUp::Cancel);
    popup->back = back;
    // One button fills both fields. Unlike Confirm and Cancel, it is given no press handler in
    // this builder.
    popup->closeButton = back;
    popup->clip1 = Engine::AudioClip::Create("pack_open", 1.0f);
    popup->clip2 = Engine::AudioClip::Create("pack_reveal", 1.5f);
    popup->goldClosed = Engine::Sprite::Named("pack_gold_closed");
    popup->goldOpen = Engine::Sprite::Named("pack_gold_open");
    popup->silverClosed = Engine::Sprite::Named("pack_silver_closed");
    popup->silverOpen = Engine::Sprite::Named("pack_silver_open");
    popup->bronzeClosed = Engine::Sprite::Named("pack_bronze_closed");
    popup->bronzeOpen = Engine::Sprite::Named("pack_bronze_open");
    return &popup->gameObject();
}
