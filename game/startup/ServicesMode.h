#pragma once

#include "platform/engine/Engine.h"

// The first-run question whether to use the game services. Either answer moves on the same
// way; the answer itself changes neither the identity mode nor "authmode".
class ServicesMode : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> nextPanel;

    void YesClick();
    void NoClick();
};
