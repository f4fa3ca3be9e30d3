/*
 * Checks that GameView::Capture turns a tree of interface objects into the right texts and
 * numbered controls. Random trees compare it with the answers of the objects themselves, and small
 * fixed trees pin down labels, owners and numbers. A view is a snapshot, so the tests capture
 * again after changing the tree. SameControl and ControlNumbers are what link one snapshot to the
 * next, so that a number typed for an older screen does not press something else.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "app/GameView.h"
#include "platform/ui/UI.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

using GameViewTest = EngineFixture;

// Random interface trees: fade groups of every kind, rectangles that stretch or not, labels,
// buttons and backdrops switched on and off. The view works out in one pass down the tree what
// the interface's own checks say object by object; both must agree everywhere.
TEST_F(GameViewTest, AgreesWithTheInterfacesOwnChecksOnRandomTrees) {
    // The fixed seed gives the same trees on every run with the same standard library, so a
    // failing tree can be found again by its traced number. One more or one fewer draw anywhere
    // below changes all the trees after it.
    std::mt19937 random(20261227);
    auto chance = [&](int percent) {
        // Draws 0 to 99, so chance(30) is true for 30 of the 100 values.
        return std::uniform_int_distribution<int>(0, 99)(random) < percent;
    };
    for (int tree = 0; tree < 40; ++tree) {
        SCOPED_TRACE(tree);
        std::vector<GameObject*> objects{GameObject::Create("Root")};
        std::vector<Text*> labels;
        std::vector<Button*> buttons;
        std::vector<Image*> images;
        for (int i = 0; i < 60; ++i) {
            // The parent is drawn from the objects made so far, so everything hangs from the root,
            // without loops and at varying depths.
            GameObject* parent =
                objects[std::uniform_int_distribution<std::size_t>(0, objects.size() - 1)(random)];
            GameObject* go = GameObject::Create("Object" + std::to_string(i), &parent->transform());
            objects.push_back(go);
            if (chance(30)) {
                auto* group = go->AddComponent<CanvasGroup>();
                group->alpha = chance(20) ? 0.0f : 1.0f;
                group->interactable = !chance(20);
                group->blocksRaycasts = !chance(20);
                group->ignoreParentGroups = chance(25);
                group->SetEnabled(!chance(15));
            }
            if (chance(50)) {
                auto* rect = go->AddComponent<RectTransform>();
                if (chance(60))
                    rect->Stretch();
            }
            // One of four: a label, a button, an image or, for 3, nothing. No object carries two
            // of them.
            switch (std::uniform_int_distribution<int>(0, 3)(random)) {
                case 0: {
                    auto* label = go->AddComponent<Text>();
                    // The number makes the text unique within its tree, and the closing bracket
                    // keeps label 1 from being part of label 12.
                    label->text = "(label " + std::to_string(i) + ")";
                    label->color.a = chance(15) ? 0.0f : 1.0f;
                    label->SetEnabled(!chance(10));
                    labels.push_back(label);
                    break;
                }
                case 1: {
                    auto* button = go->AddComponent<Button>();
                    button->interactable = !chance(15);
                    button->SetEnabled(!chance(10));
                    buttons.push_back(button);
                    break;
                }
                case 2: {
                    auto* image = go->AddComponent<Image>();
                    image->raycastTarget = chance(40);
                    images.push_back(image);
                    break;
                }
                default:
                    break;
            }
            // Switching an object off also takes out everything below it, including children added
            // to it in later turns.
            if (chance(8))
                go->SetActive(false);
        }

        // The order the view visits them in (depth first), for "drawn after".
        std::vector<const GameObject*> order;
        // A lambda cannot call itself by name, so it is handed to itself as `self`. A parent is
        // entered before its children, and siblings in their order.
        auto walk = [&](auto&& self, const GameObject& g) -> void {
            order.push_back(&g);
            for (int c = 0; c < g.transform().childCount(); ++c)
                self(self, g.transform().GetChild(c)->gameObject());
        };
        walk(walk, *objects.front());
        // The position in `order`. Every object hangs from the root, so the search finds it.
        auto place = [&](const GameObject& g) {
            return std::find(order.begin(), order.end(), &g) - order.begin();
        };

        const GameView view = GameView::Capture();
        for (const Text* label : labels)
            EXPECT_EQ(view.Shows(label->text), label->IsVisible()) << label->text;
        for (const Button* button : buttons) {
            // An active image that fills the screen covers what is drawn before it. One at place
            // 12 covers a button at place 9 but not one at place 15, even if that button is the
            // image's own child.
            bool covered = false;
            for (const Image* image : images)
                covered = covered ||
                          (image->gameObject().activeInHierarchy() && image->BlocksWholeScreen() &&
                           place(image->gameObject()) > place(button->gameObject()));
            const auto controls = view.Controls();
            const bool listed = std::any_of(controls.begin(), controls.end(), [&](const auto* c) {
                // Compared by the button itself, not by its text, which another control could
                // share.
                return c->control.Get() == button;
            });
            // Checked both ways: a button that can be pressed must be listed, and one that is
            // covered or cannot be pressed must not be.
            EXPECT_EQ(listed, button->IsPressable() && !covered) << button->name();
        }
        // Destroyed at once and not at the end of a frame, because no tick runs here and the next
        // capture would still see this tree. The pointers gathered above are dead from this point
        // on.
        DestroyImmediate(objects.front());
    }
}

TEST_F(GameViewTest, ControlsTakeTheirFirstLabelAndKeepTheRestBesideThem) {
    auto* root = GameObject::Create("Canvas");
    auto* select = GameObject::Create("SelectButton0", &root->transform());
    select->AddComponent<Button>();
    GameObject::Create("Empty", &select->transform())->AddComponent<Text>();
    GameObject::Create("Label", &select->transform())->AddComponent<Text>()->text = "Select";
    GameObject::Create("Name", &select->transform())->AddComponent<Text>()->text = "Valdrin";
    // Without a label, a control shows the first part of its object's name only.
    GameObject::Create("Card.Morgax", &root->transform())->AddComponent<Button>();
    GameObject::Create("ShopButton", &root->transform())->AddComponent<Button>();
    GameObject::Create("Title", &root->transform())->AddComponent<Text>()->text = "Pick";

    const GameView view = GameView::Capture();
    const auto controls = view.Controls();
    // The title is a text without a button, so it does not count as a control.
    ASSERT_EQ(controls.size(), 3u);
    // The empty text comes first in the tree but is passed over, and "Select" is the first with
    // something to show.
    EXPECT_EQ(controls[0]->text, "Select");
    EXPECT_EQ(controls[1]->text, "Card");
    EXPECT_EQ(controls[1]->objectName, "Card.Morgax");
    EXPECT_EQ(controls[2]->text, "ShopButton");
    const auto name = std::find_if(view.items.begin(), view.items.end(),
                                   [](const auto& i) { return i.text == "Valdrin"; });
    ASSERT_NE(name, view.items.end());
    // The second label stays an item of its own and names control 1 as its owner; 0, as for the
    // title below, means that it belongs to no control.
    EXPECT_EQ(name->owner, 1);
    const auto title = std::find_if(view.items.begin(), view.items.end(),
                                    [](const auto& i) { return i.text == "Pick"; });
    ASSERT_NE(title, view.items.end());
    EXPECT_EQ(title->owner, 0);
    // The part of the object's name after the dot stays in `objectName` and must not reach the
    // screen.
    EXPECT_FALSE(view.Render().find("Morgax") != std::string::npos);
}

TEST_F(GameViewTest, APressIsForTheControlOnScreenOnly) {
    auto* root = GameObject::Create("Canvas");
    auto* ready = GameObject::Create("Ready", &root->transform())->AddComponent<Button>();
    auto* next = GameObject::Create("Next", &root->transform())->AddComponent<Button>();
    const GameView shown = GameView::Capture();
    EXPECT_EQ(SameControl(shown, GameView::Capture(), 2), next);
    // There are just two controls, so 3 stands for nothing.
    EXPECT_EQ(SameControl(shown, GameView::Capture(), 3), nullptr);

    // A control appears before them: the numbers move, and the old 2 is refused.
    auto* back = GameObject::Create("Back", &root->transform())->AddComponent<Button>();
    // The order is now Back, Ready, Next. The old 2 was Next and is now Ready, and the old 1 was
    // Ready and is now Back, so both are refused.
    back->transform().SetAsFirstSibling();
    EXPECT_EQ(SameControl(shown, GameView::Capture(), 2), nullptr);
    EXPECT_EQ(SameControl(shown, GameView::Capture(), 1), nullptr);
    // Gone altogether.
    const GameView again = GameView::Capture();
    // In `again` 2 is Ready; once it is destroyed, 2 falls to Next. The older view still lists the
    // destroyed button, and the comparison has to cope with that.
    DestroyImmediate(&ready->gameObject());
    EXPECT_EQ(SameControl(again, GameView::Capture(), 2), nullptr);
}

// The stage chooser: "<", ">" and Ready, and half a second later Back. Back takes a number of
// its own; Ready keeps [3], and a 3 typed then still presses Ready.
TEST_F(GameViewTest, NumbersHoldWhileTheScreenIsShown) {
    auto* root = GameObject::Create("Canvas");
    auto* back = GameObject::Create("Back", &root->transform())->AddComponent<Button>();
    // A button that cannot be pressed is not listed, so Previous, Next and Ready take 1, 2 and 3
    // although Back stands before them in the tree.
    back->interactable = false;
    GameObject::Create("Previous", &root->transform())->AddComponent<Button>();
    GameObject::Create("Next", &root->transform())->AddComponent<Button>();
    auto* ready = GameObject::Create("Ready", &root->transform())->AddComponent<Button>();
    // Remembers the numbers given so far, so the same object has to be applied to each new capture
    // in turn.
    ControlNumbers numbers;
    GameView shown = GameView::Capture();
    numbers.Apply(shown);
    ASSERT_NE(shown.Control(3), nullptr);
    EXPECT_EQ(shown.Control(3)->control.Get(), ready);

    back->interactable = true;
    GameView now = GameView::Capture();
    // By tree order Back would now be 1 and Ready 4. Applying the remembered numbers leaves Ready
    // at 3 and gives Back the next unused one, 4.
    numbers.Apply(now);
    EXPECT_EQ(now.Control(3)->control.Get(), ready);
    ASSERT_NE(now.Control(4), nullptr);
    EXPECT_EQ(now.Control(4)->control.Get(), back);
    EXPECT_EQ(SameControl(shown, now, 3), ready);

    // A control that goes leaves its number unused; one that comes takes a new one.
    DestroyImmediate(&now.Control(1)->control->gameObject());
    GameObject::Create("Random", &root->transform())->AddComponent<Button>();
    GameView later = GameView::Capture();
    numbers.Apply(later);
    EXPECT_EQ(later.Control(1), nullptr);
    ASSERT_NE(later.Control(5), nullptr);
    EXPECT_EQ(later.Control(5)->objectName, "Random");
    EXPECT_EQ(later.Control(3)->control.Get(), ready);

    // Another screen is numbered from 1.
    later.screen = "StageScreen";
    numbers.Apply(later);
    EXPECT_EQ(later.Control(1)->objectName, "Back");
    EXPECT_EQ(later.Control(4)->objectName, "Random");
}

}  // namespace
