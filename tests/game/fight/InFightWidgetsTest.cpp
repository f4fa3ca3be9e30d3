/*
 * Tests the small parts of the battle interface one by one, without a fight: the bar, the alert,
 * the portrait, the round marker and the touch button. Each test builds the game objects a part
 * needs, adds the component, lets engine time pass where the part moves, and reads the image,
 * label, material or control it changes. Many waits stop just before or just after an expected
 * moment, so changing a duration in a widget means working out these numbers again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/fight/CharacterPortrait.h"
#include "game/fight/GameplayAlert.h"
#include "game/fight/GameplayBar.h"
#include "game/fight/RoundsFadeOff.h"
#include "game/fight/TamberButtonAdapter.h"
#include "platform/fight/TouchControls.h"
#include "platform/ui/UI.h"
#include "support/EngineFixture.h"

namespace {

using Engine::Color;
using Engine::GameObject;

class InFightWidgetsTest : public EngineFixture {};

TEST_F(InFightWidgetsTest, BarMovesAtMostItsSpeedAndClampsItsTarget) {
    auto* go = GameObject::Create("LifeBar");
    auto* image = go->AddComponent<Engine::Image>();
    auto* bar = go->AddComponent<GameplayBar>();
    bar->fill = image;
    // Sets the target and the shown value together, so the movement below starts from exactly 1.
    bar->SetFillImmediate(1.0f);
    EXPECT_EQ(image->fillAmount(), 1.0f);

    bar->SetFillRatio(0.5f);
    runtime->RunFor(1.0);
    // Half the gap a frame would be far quicker; the cap holds it to 0.1 a second.
    EXPECT_NEAR(bar->currentfillRatio, 0.9f, 0.002f);
    EXPECT_EQ(image->fillAmount(), bar->currentfillRatio);
    runtime->RunFor(10.0);
    // The way from 1 to 0.5 takes about five seconds at the capped speed. Near the target half the
    // gap becomes the smaller step, so the bar closes in gradually and is compared with a
    // tolerance.
    EXPECT_NEAR(bar->currentfillRatio, 0.5f, 1e-3f);

    // A ratio outside 0 to 1 is brought to the nearer end, by the gradual setter as well as by the
    // immediate one.
    bar->SetFillRatio(1.5f);
    EXPECT_EQ(bar->FillRatio(), 1.0f);
    bar->SetFillImmediate(-2.0f);
    EXPECT_EQ(bar->FillRatio(), 0.0f);
    EXPECT_EQ(image->fillAmount(), 0.0f);
}

TEST_F(InFightWidgetsTest, AlertShowsOneMessageAtATimeQuickerWhileOthersWait) {
    auto* go = GameObject::Create("Alert");
    auto* animator = go->AddComponent<Engine::Animator>();
    // The label is made before the alert is added, because the alert looks for its text among its
    // children, as the assertion below confirms.
    auto* label = GameObject::Create("Label", &go->transform())->AddComponent<Engine::Text>();
    auto* alert = go->AddComponent<GameplayAlert>();
    ASSERT_EQ(alert->text.Get(), label);

    alert->EnqueueMessage("Round 1");
    alert->EnqueueMessage("Fight!");
    // The first frame takes "Round 1" from the queue and shows it; the frame after finds "Fight!"
    // still waiting and doubles the speed.
    Frames(1);
    EXPECT_EQ(label->text, "Round 1");
    EXPECT_EQ(animator->TriggerCount("Show"), 1);
    Frames(1);
    EXPECT_EQ(animator->speed, 2.0f);
    // 2.5 seconds at double speed while "Fight!" waits.
    runtime->RunFor(1.2);
    EXPECT_EQ(label->text, "Round 1");
    // 2.5 / 2 = 1.25 seconds, so the change falls between the 1.2 checked above and the 1.3
    // reached here.
    runtime->RunFor(0.1);
    EXPECT_EQ(label->text, "Fight!");
    EXPECT_EQ(animator->TriggerCount("Show"), 2);
    runtime->RunFor(0.5);
    // Nothing waits behind "Fight!", so the speed is back to normal and the message gets its full
    // 2.5 seconds.
    EXPECT_EQ(animator->speed, 1.0f);
    runtime->RunFor(1.9);  // "Fight!" alone: 2.5 seconds from about 1.28
    EXPECT_TRUE(alert->messageActive);
    runtime->RunFor(0.1);
    EXPECT_FALSE(alert->messageActive);

    alert->EnqueueMessage("K.O.");
    alert->EnqueueMessage("Perfect!");
    // This frame moves "K.O." out of the queue, so hiding finds one message being shown and one
    // waiting.
    Frames(1);
    alert->HideAllMessages();
    EXPECT_TRUE(alert->messageQueue.empty());
    EXPECT_EQ(animator->TriggerCount("HideImmediate"), 1);
    EXPECT_TRUE(alert->messageActive);  // "K.O." runs out its own time
    runtime->RunFor(2.6);
    EXPECT_FALSE(alert->messageActive);
    // The label still holds the earlier text, which proves that "Perfect!" was dropped and not
    // merely delayed.
    EXPECT_EQ(label->text, "K.O.");
}

// Builds the object tree of a portrait but leaves its fields empty until Wire, so the creation
// step runs with the references in place.
class PortraitTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto* root = GameObject::Create("Portrait");
        // Both images start with the same material, which lets a test see whether the portrait
        // works on copies or on the shared one.
        auto shared = std::make_shared<Engine::Material>();
        background =
            GameObject::Create("Background", &root->transform())->AddComponent<Engine::Image>();
        character =
            GameObject::Create("Character", &root->transform())->AddComponent<Engine::Image>();
        background->material = shared;
        character->material = shared;
        sharedMaterial = shared;
        bar = GameObject::Create("HealthBar", &root->transform());
        auto* fillObject = GameObject::Create("Fill", &bar->transform());
        fill = fillObject->AddComponent<Engine::RectTransform>();
        fillImage = fillObject->AddComponent<Engine::Image>();
        cross = GameObject::Create("Cross", &root->transform())->AddComponent<Engine::Image>();
        portrait = root->AddComponent<CharacterPortrait>();
    }
    // Fields as the scene sets them, then the creation step.
    void Wire() {
        portrait->backgroundImage = background;
        portrait->characterImage = character;
        portrait->healthBar = bar;
        portrait->healthBarFill = fill;
        portrait->crossOutImage = cross;
        // Ordered from full health down to the lowest band.
        portrait->colors = {Color::Green(), Color::Yellow(), Color::Blue(), Color::Red()};
        // Must follow the assignments above, since the portrait takes its own copies of the
        // images' materials here.
        portrait->Awake();
    }
    Engine::Image *background = nullptr, *character = nullptr, *fillImage = nullptr,
                  *cross = nullptr;
    std::shared_ptr<Engine::Material> sharedMaterial;
    GameObject* bar = nullptr;
    Engine::RectTransform* fill = nullptr;
    CharacterPortrait* portrait = nullptr;
};

TEST_F(PortraitTest, BarColourFollowsTheHealthBandsAndKeepsItAtTheEdges) {
    Wire();
    struct Case {
        float ratio;
        Color expected;
    };
    // Each row starts from the colour the row before left.
    const Case cases[] = {
        {1.0f, Color::Green()}, {0.8f, Color::Yellow()}, {0.75f, Color::Yellow()},
        {0.6f, Color::Blue()},  {0.55f, Color::Blue()},  {0.3f, Color::Red()},
        {0.9f, Color::Red()},   {0.95f, Color::Green()}, {-1.0f, Color::Red()},
    };
    for (const auto& c : cases) {
        const Color before = fillImage->color;
        portrait->SetHealthRatio(c.ratio);
        EXPECT_EQ(fillImage->color, before) << "setting alone does not recolour";
        // The ratio is just stored until something redraws the portrait, and this call does so
        // without crossing anything out.
        portrait->SetCrossedOut(false);  // a redraw
        EXPECT_EQ(fillImage->color, c.expected) << c.ratio;
    }
    // The last row asked for -1, which is held at 0.
    EXPECT_EQ(portrait->HealthRatio(), 0.0f);
    EXPECT_EQ(fill->anchorMin.x, 0.0f);
    portrait->SetHealthRatio(3.0f);
    EXPECT_EQ(portrait->HealthRatio(), 1.0f);
}

TEST_F(PortraitTest, CrossingOutGreysItsOwnMaterialsAndHidesTheBar) {
    Wire();
    // Separate copies matter because greying a shared material would grey whatever else is drawn
    // with it.
    EXPECT_NE(background->material, sharedMaterial);
    EXPECT_NE(character->material, sharedMaterial);
    EXPECT_NE(background->material, character->material);
    EXPECT_FALSE(cross->gameObject().activeSelf());
    EXPECT_TRUE(bar->activeSelf());

    portrait->SetCrossedOut(true);
    EXPECT_EQ(background->material->GetFloat(CharacterPortrait::kSaturation), 0.0f);
    EXPECT_EQ(character->material->GetFloat(CharacterPortrait::kSaturation), 0.0f);
    EXPECT_FALSE(sharedMaterial->HasProperty(CharacterPortrait::kSaturation));
    EXPECT_TRUE(cross->gameObject().activeSelf());
    EXPECT_FALSE(bar->activeSelf());

    portrait->SetCrossedOut(false);
    // The bar needs two things to be visible: it is wanted and the portrait is not crossed out.
    // Here the cross is gone, but the bar stays hidden as it has been switched off.
    portrait->SetHealthBarActive(false);
    EXPECT_EQ(character->material->GetFloat(CharacterPortrait::kSaturation), 1.0f);
    EXPECT_FALSE(bar->activeSelf());
    portrait->SetHealthBarActive(true);
    EXPECT_TRUE(bar->activeSelf());

    portrait->SetCharacterSprite(Engine::Sprite::Named("Hero"));
    EXPECT_EQ(character->color, Color::White());
    EXPECT_EQ(portrait->CharacterSprite()->name, "Hero");
    portrait->SetCharacterSprite(nullptr);
    // Without a sprite the colour stays white with alpha 0, so the empty image cannot be seen.
    EXPECT_EQ(character->color, (Color{1, 1, 1, 0}));
}

TEST_F(InFightWidgetsTest, RoundMarkerFadesAfterTwoSeconds) {
    auto* go = GameObject::Create("Marker");
    auto* image = go->AddComponent<Engine::Image>();
    image->color = Color{1, 0.5f, 0, 1};
    auto* fade = go->AddComponent<RoundsFadeOff>();
    runtime->RunFor(1.99);
    EXPECT_EQ(image->color.a, 1.0f);
    runtime->RunFor(0.2);
    EXPECT_LT(image->color.a, 1.0f);
    // The fade changes alpha and leaves the marker's own colour alone.
    EXPECT_EQ(image->color.g, 0.5f);
    const float before = image->color.a;
    runtime->RunFor(0.1);  // five fixed steps
    // The fade goes by fixed steps of 0.02 seconds, and 0.1 / 0.02 gives the five subtractions
    // expected here.
    EXPECT_NEAR(before - image->color.a, 5 * RoundsFadeOff::kAlphaStep, 1e-4f);
    EXPECT_GT(fade->time, 2.0f);
}

TEST_F(InFightWidgetsTest, TouchButtonIsDimmedWhileDisabled) {
    // The controls are static, so the test starts from fresh ones and puts them back at the end.
    Fight::TouchControls::Reset();
    auto* adapter = GameObject::Create("Button-3")->AddComponent<TamberButtonAdapter>();
    // The adapter finds its control by this name, not by the name of its game object.
    adapter->controlName = "Button-3";
    adapter->SetButtonEnabled(false);
    auto* control = Fight::TouchControls::FindControl("Button-3");
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->StateColor(Fight::ButtonState::Neutral),
              (Fight::Color{0.75f, 0.75f, 0.75f, 0.25f}));
    adapter->SetButtonEnabled(true);
    EXPECT_EQ(control->StateColor(Fight::ButtonState::Neutral).a, 0.75f);
    adapter->controlName = "Missing";
    adapter->SetButtonEnabled(false);  // no such control: nothing
    Fight::TouchControls::Reset();
}

}  // namespace
