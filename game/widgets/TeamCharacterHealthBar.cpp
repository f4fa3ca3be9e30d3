/*
 * Turns one ratio into the fill's width and colour, the overlay's colour and the label.
 * SetFillRatio clamps and stores the ratio, then Redraw updates the widgets that are set; Awake
 * draws the starting ratio the same way.
 */
#include "game/widgets/TeamCharacterHealthBar.h"

#include "foundation/engine/LayoutRectExtensions.h"
#include "foundation/system/FloatExtensions.h"
#include "game/content/Localization.h"
#include "platform/ui/RectTransform.h"

void TeamCharacterHealthBar::Awake() {
    Redraw();
}

void TeamCharacterHealthBar::SetFillRatio(float value) {
    fillRatio = Extensions::System::ClampToUnit(value);
    Redraw();
}

void TeamCharacterHealthBar::PressAction() {
    OnPress(referencedCharacterIdentifier);
}

void TeamCharacterHealthBar::Redraw() {
    if (Engine::Image* image = fill.Get()) {
        // With minimumFillX at 0.0696, a ratio of 0.5 puts the edge at 0.0696 + 0.9304 * 0.5 =
        // 0.5348.
        if (auto* rect = image->GetComponent<Engine::RectTransform>())
            Extensions::Engine::SetAnchorX(*rect, 0.0f,
                                           minimumFillX + (1.0f - minimumFillX) * fillRatio);
        image->color = fillColorOverRange.Evaluate(fillRatio);
    }
    if (Engine::Image* image = overlay.Get())
        image->color = overlayColorOverRange.Evaluate(fillRatio);
    if (Engine::Text* label = text.Get()) {
        // Small margins absorb rounding: 0.99995 reads as full and 0.00005 as empty.
        const std::string& key = fillRatio > 0.9999f   ? fullText
                                 : fillRatio < 0.0001f ? emptyText
                                                       : curableText;
        label->text = Localization::GetString(key);
    }
}
