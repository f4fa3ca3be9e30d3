#pragma once

#include <cstdint>

#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"

// A gem counter that walks to the saved gems one unit per fixed step.
class ShowDragonSouls : public Engine::Component {
public:
    std::int32_t currentSouls = 0;
    Engine::Ref<Engine::Text> soulsText;

    void OnEnable() override;
    void FixedUpdate() override;

private:
    void ShowValue();
};
