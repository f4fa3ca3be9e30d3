#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Runtime.h"

namespace Engine {
namespace {
// The enabled event systems of the run, the current one last.
struct EventSystems {
    std::vector<Ref<EventSystem>> enabled;
};
EventSystems& State() {
    return Runtime::Current().RunState<EventSystems>();
}
}  // namespace

EventSystem* EventSystem::current() {
    auto& list = State().enabled;
    std::erase_if(list, [](const Ref<EventSystem>& r) { return !r.Alive(); });
    return list.empty() ? nullptr : list.back().Get();
}

EventSystem& EventSystem::Ensure() {
    if (EventSystem* es = current())
        return *es;
    GameObject* go = GameObject::Create("EventSystem");
    DontDestroyOnLoad(go);
    // Hooks are held back while a template or scene is being built; the list is filled here
    // so the new system is current at once either way.
    auto* es = go->AddComponent<EventSystem>();
    if (current() != es)
        State().enabled.emplace_back(es);
    return *es;
}

void EventSystem::OnEnable() {
    auto& list = State().enabled;
    std::erase_if(list, [this](const Ref<EventSystem>& r) { return !r.Alive() || r == this; });
    list.emplace_back(this);
}

void EventSystem::OnDisable() {
    std::erase_if(State().enabled,
                  [this](const Ref<EventSystem>& r) { return !r.Alive() || r == this; });
}

}  // namespace Engine
