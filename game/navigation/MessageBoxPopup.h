/*
 * Offers the title, caption and button label of a message box as plain strings. The accessors go
 * through Read and Write, which test the label reference first, so a template without one of the
 * labels still works: reading it gives an empty string.
 */
#pragma once

#include <string>

#include "game/navigation/Popup.h"
#include "platform/ui/Text.h"

// The one-button message box of notices; callers fill its texts right after opening it.
class MessageBoxPopup : public Popup {
public:
    static constexpr TemplateAttribute Template{"MessageBoxPopup"};
    Engine::Ref<Engine::Text> title;
    Engine::Ref<Engine::Text> caption;
    Engine::Ref<Engine::Text> buttonLabel;

    std::string TitleText() const { return Read(title); }
    void SetTitleText(const std::string& value) { Write(title, value); }
    std::string CaptionText() const { return Read(caption); }
    void SetCaptionText(const std::string& value) { Write(caption, value); }
    std::string ButtonText() const { return Read(buttonLabel); }
    void SetButtonText(const std::string& value) { Write(buttonLabel, value); }

private:
    static std::string Read(const Engine::Ref<Engine::Text>& label) {
        return label ? label->text : std::string();
    }
    // A text written while its label is unset is dropped, not kept for later.
    static void Write(const Engine::Ref<Engine::Text>& label, const std::string& value) {
        if (label)
            label->text = value;
    }
};
