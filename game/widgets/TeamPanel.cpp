/*
 * Builds team members from named templates and hands them out by index. CreateControls has to run
 * first, because it fills the two lists the other methods work on. Without energy bars the health
 * bar list stays empty, so GetCharacterHealthBar throws for any index. New displays ignore presses
 * until SetControlsResponsive turns them on.
 */
#include "game/widgets/TeamPanel.h"

#include "foundation/Exceptions.h"
#include "foundation/engine/TransformExtensions.h"
#include "platform/ui/LayoutGroup.h"

namespace {

// The index is checked, the reference is not: a valid index can still give nullptr when the
// reference is empty.
template <typename T>
T* At(const std::vector<Engine::Ref<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size()))
        throw Extensions::ArgumentOutOfRangeException("index");
    return list[static_cast<std::size_t>(index)].Get();
}

template <typename T>
T* Make(const std::string& templateName, Engine::Transform& parent) {
    Engine::GameObject* object = Engine::Resources::Instantiate(templateName);
    if (object == nullptr)
        return nullptr;
    T* member = object->GetComponent<T>();
    // The component may sit below the template's root, so the children are searched next.
    if (member == nullptr)
        member = object->GetComponentInChildren<T>(true);
    object->transform().SetParent(&parent, false);
    return member;
}

}  // namespace

void TeamPanel::CreateControls(bool withEnergyBars) {
    Extensions::Engine::DestroyChildren(transform());
    if (auto* layout = GetComponent<Engine::VerticalLayoutGroup>())
        layout->childAlignment =
            withEnergyBars ? Engine::TextAnchor::MiddleLeft : Engine::TextAnchor::MiddleCenter;
    // The old entries refer to the children just destroyed, so both lists start again from empty.
    teamCharacterDisplays.clear();
    teamCharacterHealthBars.clear();
    for (int i = 0; i < kMemberCount; ++i) {
        // A display that could not be made is not listed, so later ones move down: without the
        // second, the third gets index 1.
        if (auto* display = Make<TeamCharacterDisplay>(teamCharacterDisplayTemplate, transform())) {
            display->SetIsResponsive(false);
            display->SetObtainedStarCount(0);
            teamCharacterDisplays.emplace_back(display);
        }
        if (!withEnergyBars)
            continue;
        if (auto* bar = Make<TeamCharacterHealthBar>(teamCharacterHealthBarTemplate, transform()))
            teamCharacterHealthBars.emplace_back(bar);
    }
}

TeamCharacterDisplay* TeamPanel::GetCharacterDisplay(int index) const {
    return At(teamCharacterDisplays, index);
}

TeamCharacterHealthBar* TeamPanel::GetCharacterHealthBar(int index) const {
    return At(teamCharacterHealthBars, index);
}

void TeamPanel::SetControlsResponsive(bool responsiveValue) {
    for (const auto& d : teamCharacterDisplays)
        if (TeamCharacterDisplay* display = d.Get())
            display->SetIsResponsive(responsiveValue);
}

void TeamPanel::ToggleCharacterDisplay(int characterIdentifier) {
    // One pass both sets and clears, so the previous choice needs no separate reset. An identifier
    // that no member has clears them all.
    for (const auto& d : teamCharacterDisplays)
        if (TeamCharacterDisplay* display = d.Get())
            display->SetIsToggled(display->LinkedCharacter != nullptr &&
                                  display->LinkedCharacter->Identifier() == characterIdentifier);
}
