/*
 * Builds the object behind a package screen and hands it out as a shared pointer whose release
 * destroys that object. MakeEngineScreen instantiates the named template if there is one,
 * otherwise it makes a bare object with the component for the requested kind. It then looks for a
 * Screen in the object's hierarchy and checks it against the kind. Failures are logged and give
 * null, except that a missing runtime gives null silently.
 */
#include "platform/fight/EngineScreens.h"

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"

namespace Fight {

namespace {

const char* KindName(ScreenKind kind) {
    switch (kind) {
        case ScreenKind::MainMenu:
            return "main menu";
        case ScreenKind::CharacterSelection:
            return "character selection";
        case ScreenKind::BattleGUI:
            return "battle interface";
        case ScreenKind::Pause:
            return "pause";
        case ScreenKind::AfterBattle:
            return "after-battle";
        // Leaves the switch for the final return, so a value outside the enumeration also gets a
        // name and the function always returns.
        case ScreenKind::ConnectionLost:
            break;
    }
    return "connection lost";
}

// A kind outside the enumeration gets no component here; MakeEngineScreen then finds no screen and
// discards the object.
Engine::GameObject* MakePlainScreen(ScreenKind kind, const std::string& name) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    switch (kind) {
        case ScreenKind::MainMenu:
            object->AddComponent<MainMenuScreenComponent>();
            break;
        case ScreenKind::CharacterSelection:
            object->AddComponent<CharacterSelectionScreenComponent>();
            break;
        case ScreenKind::BattleGUI:
            object->AddComponent<BattleGUIComponent>();
            break;
        case ScreenKind::Pause:
            object->AddComponent<PauseScreenComponent>();
            break;
        case ScreenKind::AfterBattle:
            object->AddComponent<AfterBattleScreenComponent>();
            break;
        case ScreenKind::ConnectionLost:
            object->AddComponent<ConnectionLostScreenComponent>();
            break;
    }
    return object;
}

}  // namespace

// Tests the dynamic type against the interface of the kind, so a custom screen fits as long as it
// derives from that interface.
bool ScreenFitsKind(const Screen& screen, ScreenKind kind) {
    switch (kind) {
        case ScreenKind::MainMenu:
            return dynamic_cast<const MainMenuScreen*>(&screen) != nullptr;
        case ScreenKind::CharacterSelection:
            return dynamic_cast<const CharacterSelectionScreen*>(&screen) != nullptr;
        case ScreenKind::BattleGUI:
            return dynamic_cast<const BattleGUI*>(&screen) != nullptr;
        case ScreenKind::Pause:
            return dynamic_cast<const PauseScreen*>(&screen) != nullptr;
        case ScreenKind::AfterBattle:
            return dynamic_cast<const AfterBattleScreen*>(&screen) != nullptr;
        case ScreenKind::ConnectionLost:
            break;
    }
    return dynamic_cast<const ConnectionLostScreen*>(&screen) != nullptr;
}

// Callers must handle null, and must not assume the result has the interface of the requested
// kind.
std::shared_ptr<Screen> MakeEngineScreen(ScreenKind kind, const std::string& templateName) {
    if (!Engine::Runtime::Exists())
        return nullptr;
    Engine::GameObject* root = Engine::Resources::HasTemplate(templateName)
                                   ? Engine::Resources::Instantiate(templateName)
                                   : MakePlainScreen(kind, templateName);
    if (root == nullptr) {
        Engine::Log::ErrorFormat("The {0} screen template '{1}' made no object", KindName(kind),
                                 templateName);
        return nullptr;
    }
    Screen* screen = root->GetComponentInChildren<Screen>(true);
    if (screen == nullptr) {
        Engine::Log::ErrorFormat("The {0} screen template '{1}' holds no package screen",
                                 KindName(kind), templateName);
        // No shared pointer owns the object yet, so it has to be destroyed here or it would stay
        // behind.
        Engine::DestroyImmediate(root);
        return nullptr;
    }
    // A mismatch only warns: a pause screen in a main menu template is still returned.
    if (!ScreenFitsKind(*screen, kind))
        Engine::Log::WarningFormat("The screen of template '{0}' is not a {1} screen", templateName,
                                   KindName(kind));
    // Screen itself is not an engine component type, so a cross-cast reaches the component whose
    // destruction the deleter checks.
    auto* component = dynamic_cast<Engine::Component*>(screen);
    // The object owns the screen; the package's last hold going destroys the object.
    return std::shared_ptr<Screen>(
        screen, [object = Engine::Ref<Engine::GameObject>(root),
                 self = Engine::Ref<Engine::Component>(component)](Screen*) {
            // The engine may have shut down or destroyed the screen before the last pointer goes;
            // then nothing is left to do. The raw Screen pointer is ignored, as it could be
            // dangling by then.
            if (!Engine::Runtime::Exists() || !self || self->IsDestroyed())
                return;
            // Destroys the root, even when the screen sits on a child, so the whole instantiated
            // hierarchy goes with it.
            if (Engine::GameObject* g = object.Get(); g != nullptr && !g->IsDestroyed())
                Engine::Destroy(g);
        });
}

}  // namespace Fight
