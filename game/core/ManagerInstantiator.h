#pragma once

#include <string>
#include <vector>

#include "platform/engine/Engine.h"

// Creates the manager objects a scene needs when none carries the manager's tag yet.
class ManagerInstantiator : public Engine::Component {
public:
    // An object template by name, with the tag its root object carries.
    struct ManagerTemplate {
        std::string name;
        std::string tag;
    };

    std::vector<ManagerTemplate> templatesToInstantiate;

    void Awake() override;
};
