#pragma once

#include "game/navigation/BaseScreen.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// A victory view of player 1's fighter with its win phrase (reached from scene data).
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
