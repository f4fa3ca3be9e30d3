#pragma once

#include <string>

#include "game/navigation/BaseScreen.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"

class OnlineMenuSceneManager;

// The online menu's waiting screen: a title, a cancel button and a clock that gives up after
// its time-out.
class SyncScreen : public BaseScreen {
public:
    Engine::Ref<OnlineMenuSceneManager> onlineMenu;
    Engine::Ref<Engine::Text> titleText;
    float timeOut = 15.0f;
    float currentTime = 0.0f;
    bool timeOutActive = false;

    Engine::Event<> OnSyncCancel;
    Engine::Event<> OnSyncTimeOut;

    std::string TitleText() const { return titleText ? titleText->text : std::string(); }
    void SetTitleText(const std::string& value) {
        if (titleText)
            titleText->text = value;
    }

    void StartTimeOut();
    void StopTimeOut();
    void CancelButtonAction();

    void Update() override;
};
