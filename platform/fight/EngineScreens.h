#pragma once

#include <memory>
#include <string>

#include "platform/engine/Object.h"
#include "platform/fight/Package.h"
#include "platform/fight/Screens.h"

namespace Fight {

// A package screen that is a component of a scene object. The package shows it after the
// object is made from its template (so after Awake, before Start) and the object is destroyed
// when the package hides it. A game screen derives from one of the aliases below and overrides
// the hooks; one that overrides OnDestroy calls this one.
template <typename Base>
class EngineScreen : public Engine::Component, public Base {
public:
    ~EngineScreen() override { Package::ForgetScreen(this); }
    void OnDestroy() override { Package::ForgetScreen(this); }
};

using MainMenuScreenComponent = EngineScreen<MainMenuScreen>;
using CharacterSelectionScreenComponent = EngineScreen<CharacterSelectionScreen>;
using BattleGUIComponent = EngineScreen<BattleGUI>;
using PauseScreenComponent = EngineScreen<PauseScreen>;
using AfterBattleScreenComponent = EngineScreen<VersusModeAfterBattleScreen>;
using ConnectionLostScreenComponent = EngineScreen<ConnectionLostScreen>;

// The package's screen factory in the engine: an object from the template of that name, or,
// when no such template is registered, an object with the package's plain screen of the kind.
// The screen is the first component of the object tree that is a package screen; an object
// without one is destroyed again and no screen is shown.
std::shared_ptr<Screen> MakeEngineScreen(ScreenKind kind, const std::string& templateName);

// Whether a screen is of the class the package expects for the kind.
bool ScreenFitsKind(const Screen& screen, ScreenKind kind);

}  // namespace Fight
