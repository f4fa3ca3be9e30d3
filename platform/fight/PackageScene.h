#pragma once

#include "platform/engine/Object.h"
#include "platform/fight/Screens.h"

namespace Fight {

// The root of the package's fight scene: when the scene starts it shows the package's first
// screen (the main menu unless the scene says otherwise); when the scene goes, the fight it
// held ends with it and a pause it left is lifted.
class PackageScene : public Engine::Component {
public:
    ScreenKind firstScreen = ScreenKind::MainMenu;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Fight
