/*
 * Turns the live object tree into a flat list of what a player can read and press, then prints
 * that list as text. Capture reads the current screen and popups, sends a Collector through each
 * root object, and numbers the controls once the walk is over. Controls, Shows and Render work on
 * the finished snapshot alone. Items keep the order of the walk, and a number of 0 marks one that
 * cannot be pressed.
 */
#include "app/GameView.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/navigation/PopupManager.h"
#include "game/navigation/ScreenManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UI.h"

namespace {

using namespace Engine;

// The label a control shows: its first visible text, in itself or below.
const Text* ControlLabel(const Selectable& control) {
    // Null when each text is hidden or empty; AddControl then falls back on the object's name.
    for (const Text* t : control.GetComponentsInChildren<Text>())
        if (t->IsVisible() && !t->DisplayText().empty())
            return t;
    return nullptr;
}

// An empty string is blank too, as the search finds nothing in it.
bool Blank(const std::string& s) {
    return s.find_first_not_of(" \t\r\n") == std::string::npos;
}

// One line per label: line breaks inside a label become spaces.
std::string OneLine(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r')
            c = ' ';
    return s;
}

// Walks the tree depth first, parents before children, and appends to the view's items. The order
// matters twice: a backdrop acts on the items gathered before it, and a control claims its label
// before the walk reaches that label.
class Collector {
public:
    // `screenIndex`: the menu's current screen, -1 outside a menu.
    Collector(GameView& view, int screenIndex) : view_(view), screenIndex_(screenIndex) {}

    // Each early return drops the object together with everything below it.
    void Visit(GameObject& object) {
        if (!object.activeInHierarchy())
            return;
        // A decoration shows over the screens that carry it only.
        if (auto* decoration = object.GetComponent<BaseDecoration>();
            decoration != nullptr && screenIndex_ >= 0 &&
            !decoration->VisibleInScreen(screenIndex_))
            return;
        // A hidden screen is still active while it animates out; a closing popup likewise.
        if (const auto* screen = object.GetComponent<BaseScreen>();
            screen != nullptr && screen->animator && !screen->animator->GetBool("Shown"))
            return;
        if (const auto* popup = object.GetComponent<Popup>();
            popup != nullptr && popup->IsClosing())
            return;
        // Backdrops come before this object's own controls, so a dialog disables what lies behind
        // it and not itself. The items stay in the list as plain text. Text components are left
        // out of the test.
        for (const auto& c : object.components()) {
            if (c->IsDestroyed())
                continue;
            // A dialog's backdrop: what was drawn before it can be seen but not pressed.
            if (auto* graphic = dynamic_cast<Graphic*>(c.get());
                graphic != nullptr && dynamic_cast<Text*>(graphic) == nullptr &&
                graphic->BlocksWholeScreen())
                for (GameView::Item& item : view_.items)
                    item.control.Reset();
        }
        // Controls go in a pass before labels: a control may use a Text on its own object, which
        // must be in `used_` before AddLabel sees it.
        for (const auto& c : object.components()) {
            if (c->IsDestroyed())
                continue;
            if (auto* control = dynamic_cast<Selectable*>(c.get()))
                AddControl(*control);
        }
        for (const auto& c : object.components()) {
            if (c->IsDestroyed())
                continue;
            if (auto* label = dynamic_cast<Text*>(c.get()))
                AddLabel(*label);
        }
        // Children come last, so a label below a control is already claimed when the walk gets to
        // it.
        Transform& t = object.transform();
        for (int i = 0; i < t.childCount(); ++i)
            Visit(t.GetChild(i)->gameObject());
    }

private:
    void AddControl(Selectable& control) {
        if (!control.IsPressable())
            return;
        GameView::Item item;
        item.objectName = control.name();
        if (const Text* label = ControlLabel(control)) {
            item.text = OneLine(label->DisplayText());
            // Remembered so that AddLabel does not list the same text a second time.
            used_.push_back(label);
        } else {
            item.text = control.name();
        }
        // The mark becomes part of the text, so a toggle labelled Sound reads "[x] Sound" when on,
        // and switching it changes the rendered view.
        if (auto* toggle = dynamic_cast<Toggle*>(&control))
            item.text = (toggle->isOn() ? "[x] " : "[ ] ") + item.text;
        item.control = &control;
        view_.items.push_back(std::move(item));
    }

    void AddLabel(const Text& label) {
        // Compares addresses, not words: a separate label with the same text as a button is still
        // listed.
        for (const Text* u : used_)
            if (u == &label)
                return;
        if (!label.IsVisible())
            return;
        std::string text = OneLine(label.DisplayText());
        if (Blank(text))
            return;
        GameView::Item item;
        item.text = std::move(text);
        item.objectName = label.name();
        view_.items.push_back(std::move(item));
    }

    // Held by reference, so the view must outlive the collector.
    GameView& view_;
    int screenIndex_;
    std::vector<const Text*> used_;
};

}  // namespace

GameView GameView::Capture() {
    GameView view;
    // Without a running engine the result is an empty view, which Render prints as "scene:
    // (none)".
    if (!Runtime::Exists())
        return view;
    view.scene = SceneManager::ActiveSceneName();
    if (!Application::OpenedUrls().empty())
        view.openedUrl = Application::OpenedUrls().back();
    // Looked up, never made: the view must not change the game.
    int screenIndex = -1;
    // The index is taken even during a transition, since decorations are tested against it, while
    // the name is given only once the screen has settled. Without a ScreenManager the index stays
    // -1 and decorations are not filtered.
    if (const auto* screens = FindObjectOfType<ScreenManager>()) {
        screenIndex = screens->currentScreenIndex;
        if (const BaseScreen* shown = screens->currentScreen.Get();
            shown != nullptr && !screens->transitioning && shown->gameObject().activeInHierarchy())
            view.screen = shown->name();
    }
    if (const auto* popups = FindObjectOfType<PopupManager>())
        if (const Canvas* canvas = popups->childCanvas.Get()) {
            const Transform& t = canvas->transform();
            // Only direct children of the popup canvas are looked at, in child order.
            for (int i = 0; i < t.childCount(); ++i) {
                const GameObject& child = t.GetChild(i)->gameObject();
                const auto* popup = child.GetComponent<Popup>();
                if (popup != nullptr && child.activeInHierarchy() && !popup->IsClosing())
                    view.popups.push_back(child.name());
            }
        }
    Collector collector(view, screenIndex);
    for (GameObject* root : Runtime::Current().AllRoots())
        collector.Visit(*root);
    view.invalidMaterials = Renderer::ObjectsWithInvalidMaterials();
    // Numbered after the walk, because a later backdrop can still disable earlier controls. With
    // Play and Shop behind a dialog that has OK, the first two get 0 and OK gets 1.
    int number = 0;
    for (Item& item : view.items)
        item.number = item.control ? ++number : 0;
    return view;
}

// The pointers lead into `items`, so they hold only while this view exists and its list is
// unchanged.
std::vector<const GameView::Item*> GameView::Controls() const {
    std::vector<const Item*> out;
    for (const Item& i : items)
        if (i.number > 0)
            out.push_back(&i);
    return out;
}

// Matches case, and within one item at a time. An empty `text` matches as soon as there is an
// item.
bool GameView::Shows(std::string_view text) const {
    for (const Item& i : items)
        if (i.text.find(text) != std::string::npos)
            return true;
    return false;
}

// Sections with nothing to show are left out, except the scene. A control numbered 2 prints as "
// [2] Play", a plain label without brackets.
std::string GameView::Render() const {
    std::string out = fmt::format("scene: {}\n", scene.empty() ? "(none)" : scene);
    if (!screen.empty())
        out += fmt::format("screen: {}\n", screen);
    if (!popups.empty()) {
        out += "popups:";
        for (std::size_t i = 0; i < popups.size(); ++i)
            out += (i == 0 ? " " : ", ") + popups[i];
        out += "\n";
    }
    if (!openedUrl.empty())
        out += fmt::format("opened: {}\n", openedUrl);
    for (const Item& i : items) {
        if (i.number > 0)
            out += fmt::format("  [{}] {}\n", i.number, i.text);
        else
            out += fmt::format("  {}\n", i.text);
    }
    if (!invalidMaterials.empty())
        out += fmt::format("invalid materials: {}\n", fmt::join(invalidMaterials, ", "));
    return out;
}
