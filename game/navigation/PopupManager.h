#pragma once

#include <string>
#include <typeinfo>

#include "foundation/Singleton.h"
#include "foundation/TemplateAttribute.h"
#include "foundation/engine/editor/InspectorList.h"
#include "game/navigation/Popup.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"

// A popup's object template: its name, and the popup class its root carries. The class is
// known without building the template, through a prototype of it that never joins a scene
// (so popup classes must be constructible without a running game).
class PopupTemplate {
public:
    template <typename P>
    requires std::is_base_of_v<Popup, P>
    static PopupTemplate Of(std::string templateName) {
        return PopupTemplate(std::move(templateName), &Prototype<P>);
    }
    // Under the name the popup class carries.
    template <typename P>
    requires std::is_base_of_v<Popup, P> && HasTemplateAttribute<P>
    static PopupTemplate Of() { return Of<P>(std::string(P::Template.Name)); }

    const std::string& name() const { return name_; }
    // Whether the template's popup is a T (or derives from T).
    template <typename T>
    bool Carries() const {
        return dynamic_cast<const T*>(&prototype_()) != nullptr;
    }
    bool operator==(const PopupTemplate& other) const { return name_ == other.name_; }

private:
    PopupTemplate(std::string name, const Popup& (*prototype)())
        : name_(std::move(name)), prototype_(prototype) {}
    template <typename P>
    static const Popup& Prototype() {
        static const P prototype{};
        return prototype;
    }

    std::string name_;
    const Popup& (*prototype_)();
};

// The popup templates, in the order requests search them.
class PopupList : public Extensions::Engine::EditorUtilities::InspectorList<PopupTemplate> {
public:
    using InspectorList::InspectorList;
};

// Opens popups by type under its canvas; made from the template "PopupManager" on first use
// and kept for the whole run.
class PopupManager : public Singleton<PopupManager> {
public:
    static constexpr TemplateAttribute Template{"PopupManager", true};
    static constexpr const char* TypeName = "PopupManager";

    Engine::Ref<Engine::Canvas> childCanvas;
    PopupList popupWindowTemplates;
    // Raised after each popup is created.
    Engine::Event<Popup*> OnPopupOpen;

    // Opens the first template whose popup is a T, drawn over the popups opened before it;
    // nullptr (and nothing opened) when no template has one.
    template <typename T>
    T* ShowPopup() {
        for (const PopupTemplate& entry : popupWindowTemplates)
            if (entry.Carries<T>())
                return Find<T>(Open(entry));
        return nullptr;
    }
    // The template at that list position (out of range: ArgumentOutOfRangeException).
    Popup* ShowPopup(int popupIndex);
    // Opens the popup only the first time ever for `identifier` (kept in the stored settings).
    template <typename T>
    T* ShowPopupOnce(const std::string& identifier) {
        if (!MarkShownOnce(identifier))
            return nullptr;
        return ShowPopup<T>();
    }
    // Whether a T is under the canvas (closing ones included, until they are destroyed).
    template <typename T>
    bool HasPopup() const {
        return GetPopup<T>() != nullptr;
    }
    template <typename T>
    T* GetPopup() const {
        const Engine::Canvas* canvas = childCanvas.Get();
        return canvas != nullptr ? canvas->GetComponentInChildren<T>() : nullptr;
    }

    static constexpr const char* kOneTimeKeyPrefix = "PopupManager.OneTimePopups.";

private:
    Popup* Open(const PopupTemplate& entry);
    template <typename T>
    static T* Find(Popup* popup) {
        if (popup == nullptr)
            return nullptr;
        if (auto* own = dynamic_cast<T*>(popup))
            return own;
        return popup->GetComponentInChildren<T>(true);
    }
    // False when the popup was shown once already; otherwise records it.
    static bool MarkShownOnce(const std::string& identifier);
};
