#include "app/GameView.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <array>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "app/FightEvents.h"
#include "game/content/Localization.h"
#include "game/core/GameManager.h"
#include "game/fight/CustomBattleGUI.h"
#include "game/fight/PauseGamePopup.h"
#include "game/navigation/PopupManager.h"
#include "game/navigation/ScreenManager.h"
#include "game/pick/CharacterPickScreen.h"
#include "game/pick/StageSelectionPopup.h"
#include "game/story/DifficultyLevelPopup.h"
#include "platform/engine/Engine.h"
#include "platform/services/AdMediation.h"
#include "platform/ui/UI.h"

namespace {

constexpr const char* kAdvertPlayingKey = "Ads.VideoPlaying";
constexpr const char* kFirstPickKey = "CharacterPick.WhosePick.Player1";
constexpr const char* kSecondPickKey = "CharacterPick.WhosePick.Player2";

using namespace Engine;

// What the view needs to know of a component's class. The answer depends only on the class, so
// it is worked out once per class (with casts) and then looked up by the class's type record:
// the view never casts or compares type names per component per frame.
enum Kind : std::uint32_t {
    kText = 1u << 0,
    kSelectable = 1u << 1,
    kToggle = 1u << 2,
    kPlainGraphic = 1u << 3,  // a graphic that is not a text: a backdrop can be one
    kCanvasGroup = 1u << 4,
    kRect = 1u << 5,
    kScreen = 1u << 6,
    kPopup = 1u << 7,
    kScreenManager = 1u << 8,
    kPopupManager = 1u << 9,
    kBattleGUI = 1u << 10,
    kRenderer = 1u << 11,
    kDecoration = 1u << 12,
};

struct RecentKind {
    const std::type_info* type = nullptr;
    std::uint32_t kind = 0;
};
// A small table in front of the map catches nearly every look-up.
constexpr int kRecentBits = 10;
std::array<RecentKind, 1u << kRecentBits> recentKinds;

[[gnu::noinline]] std::uint32_t KindOfClass(const Component& c, RecentKind& slot) {
    static std::unordered_map<const std::type_info*, std::uint32_t> kinds;
    const std::type_info* type = &typeid(c);
    if (auto it = kinds.find(type); it != kinds.end()) {
        slot = {type, it->second};
        return it->second;
    }
    std::uint32_t kind = 0;
    if (dynamic_cast<const Text*>(&c) != nullptr)
        kind |= kText;
    else if (dynamic_cast<const Graphic*>(&c) != nullptr)
        kind |= kPlainGraphic;
    if (dynamic_cast<const Selectable*>(&c) != nullptr)
        kind |= kSelectable;
    if (dynamic_cast<const Toggle*>(&c) != nullptr)
        kind |= kToggle;
    if (dynamic_cast<const CanvasGroup*>(&c) != nullptr)
        kind |= kCanvasGroup;
    if (dynamic_cast<const RectTransform*>(&c) != nullptr)
        kind |= kRect;
    if (dynamic_cast<const BaseScreen*>(&c) != nullptr)
        kind |= kScreen;
    if (dynamic_cast<const Popup*>(&c) != nullptr)
        kind |= kPopup;
    if (dynamic_cast<const ScreenManager*>(&c) != nullptr)
        kind |= kScreenManager;
    if (dynamic_cast<const PopupManager*>(&c) != nullptr)
        kind |= kPopupManager;
    if (dynamic_cast<const CustomBattleGUI*>(&c) != nullptr)
        kind |= kBattleGUI;
    if (dynamic_cast<const Renderer*>(&c) != nullptr)
        kind |= kRenderer;
    if (dynamic_cast<const BaseDecoration*>(&c) != nullptr)
        kind |= kDecoration;
    kinds.emplace(type, kind);
    slot = {type, kind};
    return kind;
}

inline std::uint32_t KindOf(const Component& c) {
    const std::type_info* type = &typeid(c);
    // Fibonacci hashing spreads the type records' addresses over the table.
    const auto hash =
        static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type)) * 0x9E3779B97F4A7C15ull;
    RecentKind& slot = recentKinds[hash >> (64 - kRecentBits)];
    return slot.type == type ? slot.kind : KindOfClass(c, slot);
}

// The first live component of the kind on the object.
template <typename T>
T* First(const GameObject& object, std::uint32_t kind) {
    for (const auto& c : object.components())
        if (!c->IsDestroyed() && (KindOf(*c) & kind) != 0)
            return static_cast<T*>(c.get());
    return nullptr;
}

// An empty string is blank too, as the search finds nothing in it.
bool Blank(const std::string& s) {
    return s.find_first_not_of(" \t\r\n") == std::string::npos;
}

// One line per label: line breaks inside a label become spaces.
void OneLine(std::string& s) {
    for (char& c : s)
        if (c == '\n' || c == '\r')
            c = ' ';
}

// What a reader sees of a label (its markup removed), into `out`, whose room is kept.
void DisplayTextOf(const Text& label, std::string& out) {
    if (label.supportRichText && label.text.find('<') != std::string::npos)
        out = label.DisplayText();
    else
        out.assign(label.text);
}

bool Stretched(const RectTransform& rect) {
    return rect.anchorMin.x <= 0 && rect.anchorMin.y <= 0 && rect.anchorMax.x >= 1 &&
           rect.anchorMax.y >= 1 && rect.sizeDelta.x >= 0 && rect.sizeDelta.y >= 0;
}

// What a branch of the tree passes down to what lies below it: the fade groups' opacity and
// input switches (as the groups themselves combine them), whether every rectangle so far
// stretches over its parent, and which popup and interface it is part of.
struct Branch {
    float alpha = 1;
    bool interactable = true;
    bool raycasts = true;
    bool stretched = true;
    const GameObject* popup = nullptr;
    bool fight = false;
};

// What a capture works with besides the view, kept from one capture to the next so that its
// lists do not have to grow again every frame.
struct Scratch {
    struct Part {
        Component* component;
        std::uint32_t kind;
    };
    struct Pending {
        std::size_t item = 0;
        const char* prefix = nullptr;  // a toggle's mark
        bool labelled = false;
    };
    std::vector<Part> parts;
    std::vector<Pending> controls;
    std::vector<std::size_t> open;  // the controls whose subtree is being visited
    std::vector<const GameObject*> popupOf;
    std::vector<int> ownerOf;  // item index + 1 of the control a label lies in
    std::vector<int> numbers;
    std::string text;

    void Clear() {
        parts.clear();
        controls.clear();
        open.clear();
        popupOf.clear();
        ownerOf.clear();
        numbers.clear();
    }
};

class Collector {
public:
    // `screenIndex`: the menu's current screen, -1 outside a menu.
    Collector(GameView& view, Scratch& scratch, int screenIndex)
        : view_(view),
          screenIndex_(screenIndex),
          parts_(scratch.parts),
          controls_(scratch.controls),
          open_(scratch.open),
          popupOf_(scratch.popupOf),
          ownerOf_(scratch.ownerOf),
          numbers_(scratch.numbers),
          text_(scratch.text) {
        scratch.Clear();
    }

    void Visit(const GameObject& object, const Branch& parent) {
        if (!object.activeInHierarchy())
            return;
        // One look at each component; the passes below read what it found. (The list is
        // shared: it is read only before the children are visited.)
        parts_.clear();
        const BaseScreen* screen = nullptr;
        const Popup* popup = nullptr;
        BaseDecoration* decoration = nullptr;
        const RectTransform* rect = nullptr;
        Branch branch = parent;
        bool ignoresParents = false;
        for (const auto& c : object.components()) {
            if (c->IsDestroyed())
                continue;
            const std::uint32_t kind = KindOf(*c);
            if (kind == 0)
                continue;
            parts_.push_back({c.get(), kind});
            if ((kind & kScreen) != 0 && screen == nullptr)
                screen = static_cast<const BaseScreen*>(c.get());
            if ((kind & kPopup) != 0 && popup == nullptr)
                popup = static_cast<const Popup*>(c.get());
            if ((kind & kDecoration) != 0 && decoration == nullptr)
                decoration = static_cast<BaseDecoration*>(c.get());
            if ((kind & kRect) != 0 && rect == nullptr)
                rect = static_cast<const RectTransform*>(c.get());
            if ((kind & kCanvasGroup) != 0 && c->enabled() &&
                static_cast<const CanvasGroup&>(*c).ignoreParentGroups)
                ignoresParents = true;
            if ((kind & kScreenManager) != 0 && screens_ == nullptr)
                screens_ = static_cast<const ScreenManager*>(c.get());
            if ((kind & kPopupManager) != 0 && popups_ == nullptr)
                popups_ = static_cast<const PopupManager*>(c.get());
            if ((kind & kBattleGUI) != 0) {
                branch.fight = true;
                if (gui_ == nullptr)
                    gui_ = static_cast<const CustomBattleGUI*>(c.get());
            }
            if ((kind & kRenderer) != 0)
                CheckMaterials(static_cast<const Renderer&>(*c));
        }
        // A decoration shows over the screens that carry it only. A hidden screen is still
        // active while it animates out; a closing popup likewise. Only what cannot be drawn
        // below them still counts.
        if (decoration != nullptr)
            sawDecoration_ = true;
        if ((decoration != nullptr && screenIndex_ >= 0 &&
             !decoration->VisibleInScreen(screenIndex_)) ||
            (screen != nullptr && screen->animator && !screen->animator->GetBool("Shown")) ||
            (popup != nullptr && popup->IsClosing())) {
            RenderersBelow(object);
            return;
        }

        if (ignoresParents) {
            branch.alpha = 1;
            branch.interactable = branch.raycasts = true;
        }
        bool drawn = false;  // something to show or press here
        for (const Part& part : parts_) {
            drawn = drawn || (part.kind & (kText | kSelectable | kPlainGraphic)) != 0;
            if ((part.kind & kCanvasGroup) == 0 || !part.component->enabled())
                continue;
            const auto& group = static_cast<const CanvasGroup&>(*part.component);
            branch.alpha *= group.alpha;
            branch.interactable = branch.interactable && group.interactable;
            branch.raycasts = branch.raycasts && group.blocksRaycasts;
        }
        if (rect != nullptr)
            branch.stretched = branch.stretched && Stretched(*rect);
        if (popup != nullptr)
            branch.popup = &object;

        const std::size_t openBefore = open_.size();
        if (drawn) {
            for (const Part& part : parts_) {
                if ((part.kind & kPlainGraphic) == 0)
                    continue;
                // A dialog's backdrop: what was drawn before it can be seen but not pressed.
                const auto& graphic = static_cast<const Graphic&>(*part.component);
                if (graphic.raycastTarget && graphic.enabled() && branch.raycasts &&
                    branch.stretched)
                    for (std::size_t i = 0; i < used_; ++i) {
                        view_.items[i].control.Reset();
                        view_.items[i].behind = true;
                    }
            }
            for (const Part& part : parts_)
                if ((part.kind & kSelectable) != 0)
                    AddControl(static_cast<Selectable&>(*part.component), part.kind, branch);
            for (const Part& part : parts_)
                if ((part.kind & kText) != 0)
                    AddLabel(static_cast<const Text&>(*part.component), branch);
        }
        const Transform& t = object.transform();
        for (int i = 0; i < t.childCount(); ++i)
            Visit(t.GetChild(i)->gameObject(), branch);
        open_.resize(openBefore);
    }

    const ScreenManager* Screens() const { return screens_; }
    bool SawDecoration() const { return sawDecoration_; }

    // Labels, numbers and popups once the whole tree is seen.
    void Finish() {
        view_.items.resize(used_);
        view_.invalidMaterials = std::move(invalid_);
        for (const Pending& p : controls_) {
            GameView::Item& item = view_.items[p.item];
            if (!p.labelled)
                item.text.assign(item.objectName, 0, item.objectName.find('.'));
            if (p.prefix != nullptr)
                item.text.insert(0, p.prefix);
        }
        view_.popups.clear();
        std::vector<const GameObject*> popupObjects;
        if (popups_ != nullptr)
            if (const Canvas* canvas = popups_->childCanvas.Get()) {
                const Transform& t = canvas->transform();
                for (int i = 0; i < t.childCount(); ++i) {
                    const GameObject& child = t.GetChild(i)->gameObject();
                    const auto* popup = First<Popup>(child, kPopup);
                    if (popup != nullptr && child.activeInHierarchy() && !popup->IsClosing()) {
                        view_.popups.push_back(child.name());
                        popupObjects.push_back(&child);
                        // Those that close (or resume the fight) on the back key.
                        view_.backKey =
                            dynamic_cast<const DifficultyLevelPopup*>(popup) != nullptr ||
                            dynamic_cast<const StageSelectionPopup*>(popup) != nullptr ||
                            child.name() == PauseGamePopup::Template.Name;
                    }
                }
            }
        int number = 0;
        numbers_.assign(view_.items.size(), 0);
        std::vector<int>& numbers = numbers_;
        for (std::size_t i = 0; i < view_.items.size(); ++i) {
            GameView::Item& item = view_.items[i];
            item.number = item.control ? ++number : 0;
            numbers[i] = item.number;
            for (std::size_t p = 0; p < popupObjects.size(); ++p)
                if (popupOf_[i] == popupObjects[p])
                    item.popup = static_cast<int>(p);
        }
        for (std::size_t i = 0; i < view_.items.size(); ++i)
            if (ownerOf_[i] > 0)
                view_.items[i].owner = numbers[static_cast<std::size_t>(ownerOf_[i] - 1)];
        if (screens_ != nullptr)
            if (const BaseScreen* shown = screens_->currentScreen.Get();
                shown != nullptr && !screens_->transitioning &&
                shown->gameObject().activeInHierarchy()) {
                view_.screen = shown->name();
                if (const auto* pick = dynamic_cast<const CharacterPickScreen*>(shown))
                    WhosePick(*pick);
            }
        if (gui_ != nullptr)
            view_.fight = FightView::Capture(*gui_);
    }

private:
    using Part = Scratch::Part;

    // In a versus pick the grid takes player 1's fighter, then the computer's.
    void WhosePick(const CharacterPickScreen& pick) {
        const GameManager* game = Engine::FindObjectOfType<GameManager>();
        if (game == nullptr || game->gameMode != PlayMode::Versus || pick.PicksComplete())
            return;
        bool pickable = false;
        for (const GameView::Item& item : view_.items)
            pickable = pickable || (item.control && item.popup < 0);
        if (!pickable)
            return;
        const Engine::Text* first = pick.p1SelectedCharacterNameText.Get();
        view_.whosePick = first != nullptr && first->gameObject().activeInHierarchy()
                              ? Localization::GetString(kSecondPickKey)
                              : Localization::GetString(kFirstPickKey);
    }
    using Pending = Scratch::Pending;

    void CheckMaterials(const Renderer& renderer) {
        if (renderer.enabled() && !renderer.HasValidMaterials())
            invalid_.push_back(renderer.gameObject().name());
    }
    void RenderersBelow(const GameObject& object) {
        const Transform& t = object.transform();
        for (int i = 0; i < t.childCount(); ++i) {
            const GameObject& child = t.GetChild(i)->gameObject();
            if (!child.activeInHierarchy())
                continue;
            for (const auto& c : child.components())
                if (!c->IsDestroyed() && (KindOf(*c) & kRenderer) != 0)
                    CheckMaterials(static_cast<const Renderer&>(*c));
            RenderersBelow(child);
        }
    }

    // The next item of the view, its room kept from the last capture.
    GameView::Item& Add(const Branch& branch, int owner) {
        if (used_ == view_.items.size())
            view_.items.emplace_back();
        GameView::Item& item = view_.items[used_++];
        item.text.clear();
        item.control.Reset();
        item.number = 0;
        item.popup = -1;
        item.owner = 0;
        item.behind = false;
        item.fight = branch.fight;
        popupOf_.push_back(branch.popup);
        ownerOf_.push_back(owner);
        return item;
    }

    void AddControl(Selectable& control, std::uint32_t kind, const Branch& branch) {
        if (!control.enabled() || !control.interactable || !branch.interactable || !branch.raycasts)
            return;
        Pending pending;
        if ((kind & kToggle) != 0)
            pending.prefix = static_cast<const Toggle&>(control).isOn() ? "[x] " : "[ ] ";
        pending.item = used_;
        GameView::Item& item = Add(branch, 0);
        item.objectName.assign(control.name());
        item.control = &control;
        open_.push_back(controls_.size());
        controls_.push_back(pending);
    }

    void AddLabel(const Text& label, const Branch& branch) {
        if (!label.enabled() || label.color.a <= 0.0f || branch.alpha <= 0.0f)
            return;
        DisplayTextOf(label, text_);
        if (text_.empty())
            return;
        OneLine(text_);
        // The first text shown inside a control is its label.
        bool used = false;
        for (std::size_t open : open_) {
            Pending& p = controls_[open];
            if (!p.labelled) {
                view_.items[p.item].text.assign(text_);
                p.labelled = true;
                used = true;
            }
        }
        if (used || Blank(text_))
            return;
        const int owner = open_.empty() ? 0 : static_cast<int>(controls_[open_.back()].item) + 1;
        GameView::Item& item = Add(branch, owner);
        item.text.swap(text_);
        item.objectName.assign(label.name());
    }

    GameView& view_;
    int screenIndex_;
    bool sawDecoration_ = false;
    std::vector<Part>& parts_;
    std::vector<Pending>& controls_;
    std::vector<std::size_t>& open_;
    std::vector<const GameObject*>& popupOf_;
    std::vector<int>& ownerOf_;
    std::vector<int>& numbers_;
    std::string& text_;
    std::size_t used_ = 0;  // items of the view filled so far
    const ScreenManager* screens_ = nullptr;
    const PopupManager* popups_ = nullptr;
    const CustomBattleGUI* gui_ = nullptr;
    std::vector<std::string> invalid_;  // objects drawn with a material that cannot be drawn
};

}  // namespace

GameView GameView::Capture() {
    GameView view;
    CaptureInto(view);
    return view;
}

void GameView::CaptureInto(GameView& view) {
    view.scene.clear();
    view.screen.clear();
    view.popups.clear();
    view.openedUrl.clear();
    view.advert.clear();
    view.invalidMaterials.clear();
    view.backKey = false;
    view.whosePick.clear();
    view.fight.reset();
    if (!Runtime::Exists()) {
        view.items.clear();
        return;
    }
    view.scene = SceneManager::ActiveSceneName();
    FightEvents::Listen();
    if (!Application::OpenedUrls().empty())
        view.openedUrl = Application::OpenedUrls().back();
    if (PlatformServices::AdMediation::IsRewardedVideoPlaying())
        view.advert = Localization::GetString(kAdvertPlayingKey);
    // Looked up, never made: the view must not change the game. The menu's screen decides
    // which decorations show; its manager is the one the last capture found (looking it up
    // again would search every object each frame).
    static Ref<ScreenManager> screens;
    auto screenIndexOf = [](const ScreenManager* manager) {
        return manager != nullptr && manager->gameObject().activeInHierarchy()
                   ? manager->currentScreenIndex
                   : -1;
    };
    static Scratch scratch;  // captures run on the main thread, one at a time
    const int screenIndex = screenIndexOf(screens.Get());
    for (int pass = 0;; ++pass) {
        Collector collector(view, scratch, pass == 0 ? screenIndex : screenIndexOf(screens.Get()));
        for (const GameObject* root : Runtime::Current().AllRoots())
            collector.Visit(*root, Branch{});
        const bool screensMoved = collector.Screens() != screens.Get();
        screens = const_cast<ScreenManager*>(collector.Screens());
        // A new manager (a new scene) with decorations to place: once more with its screen.
        if (pass == 0 && screensMoved && collector.SawDecoration() &&
            screenIndexOf(screens.Get()) != screenIndex)
            continue;
        collector.Finish();
        return;
    }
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

const GameView::Item* GameView::Control(int number) const {
    for (const Item& i : items)
        if (i.number == number && number > 0)
            return &i;
    return nullptr;
}

bool GameView::Shows(std::string_view text) const {
    for (const Item& i : items)
        if (i.text.find(text) != std::string::npos || (i.number > 0 && i.objectName == text))
            return true;
    return false;
}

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
    if (!advert.empty())
        out += fmt::format("advert: {}\n", advert);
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

bool GameView::PrintsAs(const GameView& other) const {
    if (scene != other.scene || screen != other.screen || popups != other.popups ||
        openedUrl != other.openedUrl || advert != other.advert ||
        invalidMaterials != other.invalidMaterials || items.size() != other.items.size())
        return false;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].number != other.items[i].number || items[i].text != other.items[i].text)
            return false;
    return true;
}

void ControlNumbers::Apply(GameView& view) {
    std::string shown = view.scene + '\n' + view.screen;
    for (const std::string& popup : view.popups)
        shown += '\n' + popup;
    if (shown != shown_) {
        shown_ = std::move(shown);
        given_.clear();
        highest_ = 0;
    }
    // More controls came than stayed (none stayed, or a panel took the place of most of
    // them): what is shown now is another screen, numbered afresh.
    // The number a control was given on this screen; 0 for one new to it.
    auto given = [this](const GameView::Item& item) {
        for (const auto& [control, number] : given_)
            if (control.Get() != nullptr && control.Get() == item.control.Get())
                return number;
        return 0;
    };
    int kept = 0, fresh = 0;
    for (const GameView::Item& item : view.items)
        if (item.number > 0)
            ++(given(item) != 0 ? kept : fresh);
    if (kept == 0 || fresh > kept) {
        given_.clear();
        highest_ = 0;
    }
    std::vector<int> renumbered;  // by the number the capture gave
    for (GameView::Item& item : view.items) {
        if (item.number <= 0)
            continue;
        int number = given(item);
        if (number == 0) {
            number = ++highest_;
            given_.emplace_back(item.control, number);
        }
        if (renumbered.size() <= static_cast<std::size_t>(item.number))
            renumbered.resize(static_cast<std::size_t>(item.number) + 1, 0);
        renumbered[static_cast<std::size_t>(item.number)] = number;
        item.number = number;
    }
    for (GameView::Item& item : view.items)
        if (item.owner > 0 && static_cast<std::size_t>(item.owner) < renumbered.size())
            item.owner = renumbered[static_cast<std::size_t>(item.owner)];
    // Gone controls keep their numbers from being given again, but not their places.
    std::erase_if(given_, [](const auto& g) { return g.first.Get() == nullptr; });
}

Engine::Selectable* SameControl(const GameView& shown, const GameView& now, int number) {
    const GameView::Item* before = shown.Control(number);
    const GameView::Item* after = now.Control(number);
    if (before == nullptr || after == nullptr || before->text != after->text)
        return nullptr;
    Engine::Selectable* control = before->control.Get();
    return control != nullptr && after->control.Get() == control ? control : nullptr;
}

bool PressControl(Engine::Selectable& control) {
    if (auto* button = dynamic_cast<Engine::Button*>(&control))
        return button->Press();
    if (auto* toggle = dynamic_cast<Engine::Toggle*>(&control))
        return toggle->Press();
    return false;
}
