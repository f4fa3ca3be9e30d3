#pragma once

#include "game/navigation/BaseScreen.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The story's victory: player 1's fighter with its win phrase, once the last opponent is beaten.
class WinScreen : public BaseScreen {
public:
    Engine::Ref<Engine::Text> title;
    Engine::Ref<Engine::Text> player1Text;
    Engine::Ref<Engine::Text> captionText;
    Engine::Ref<Engine::Image> player1Image;
    Engine::Ref<Engine::GameObject> captionButton;

    void OnPressCaption();

protected:
    void OnEnable() override;
};
