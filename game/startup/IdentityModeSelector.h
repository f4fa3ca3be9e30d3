#pragma once

#include <string>

#include "platform/engine/Engine.h"

// Two scene buttons that pick the identity mode, then move on to `nextSceneName`. Neither
// signs in: that is left to whoever calls LogIn.
class IdentityModeSelector : public Engine::Component {
public:
    std::string nextSceneName;

    void OnAuthenticatedClick();
    void OnGuestClick();
};
