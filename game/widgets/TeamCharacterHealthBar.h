#pragma once

#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/Curves.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// A team member's health: a fill over a share of the bar, coloured by the ratio, and a label
// that tells full, curable or empty.
class TeamCharacterHealthBar : public Engine::Component {
public:
    // The fill's right edge at ratio 0, as a share of the bar.
    float minimumFillX = 0.0696f;
    Engine::Gradient fillColorOverRange;
    Engine::Gradient overlayColorOverRange;
    // Localization keys of the label.
    std::string fullText;
    std::string curableText;
    std::string emptyText;
    Engine::Ref<Engine::Image> overlay;
    Engine::Ref<Engine::Image> fill;
    Engine::Ref<Engine::Text> text;
    Engine::Color currentColor;
    float fillRatio = 1.0f;
    int referencedCharacterIdentifier = 0;

    // Raised with the fighter's identifier when the bar is pressed.
    static inline Engine::Event<int> OnPress;

    float FillRatio() const { return fillRatio; }
    // Kept within 0..1; the fill, colours and label follow.
    void SetFillRatio(float value);
    int ReferencedCharacterIdentifier() const { return referencedCharacterIdentifier; }
    void SetReferencedCharacterIdentifier(int value) { referencedCharacterIdentifier = value; }

    void PressAction();

protected:
    void Awake() override;

private:
    void Redraw();
};
