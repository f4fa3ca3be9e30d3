#pragma once

#include <string>

#include "game/navigation/Popup.h"
#include "platform/ui/Text.h"

// Shows that something is under way; whoever opened it closes it.
class WaitingPopup : public Popup {
public:
    static constexpr TemplateAttribute Template{"WaitingPopup"};

    Engine::Ref<Engine::Text> caption;

    std::string CaptionText() const { return caption ? caption->text : std::string(); }
    void SetCaptionText(const std::string& value) {
        if (caption)
            caption->text = value;
    }
    void ForceClose() { Close(); }
};
