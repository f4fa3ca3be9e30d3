#pragma once

#include <string>

#include "platform/engine/Engine.h"

// The first-run language panel: each of its buttons picks one language.
class LanguageMode : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> nextPanel;

    // Bound to the panel's buttons, each with its language code.
    void OnLanguageClick(const std::string& language);
};
