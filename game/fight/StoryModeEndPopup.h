#pragma once

#include "game/navigation/Popup.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"

// A story fight's result view, over the fight; the after-battle screen fills it.
class StoryModeEndPopup : public Popup {
public:
    static constexpr TemplateAttribute Template{"StoryModeEndPopup"};
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> experienceText;
    Engine::Ref<Engine::Text> statsText_Left;
    Engine::Ref<Engine::Text> statsText_Right;
    Engine::Ref<Engine::Text> statsText_ComboInfo;
};
