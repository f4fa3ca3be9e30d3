/*
 * Works out whether a drawn element can be seen and whether it catches touches over the whole
 * screen, and keeps an image's fill share in range.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

bool Graphic::IsVisible() const {
    if (!isActiveAndEnabled() || color.a <= 0.0f)
        return false;
    return CanvasGroup::EffectiveAlpha(gameObject()) > 0.0f;
}

bool Graphic::BlocksWholeScreen() const {
    if (!raycastTarget || !isActiveAndEnabled() || !CanvasGroup::AllowRaycasts(gameObject()))
        return false;
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        const auto* rect = t->gameObject().GetComponent<RectTransform>();
        if (rect == nullptr)
            continue;
        // A sizeDelta of 0 or more still covers the parent, while -10 would leave a gap.
        const bool stretched = rect->anchorMin.x <= 0 && rect->anchorMin.y <= 0 &&
                               rect->anchorMax.x >= 1 && rect->anchorMax.y >= 1 &&
                               rect->sizeDelta.x >= 0 && rect->sizeDelta.y >= 0;
        if (!stretched)
            return false;
    }
    return true;
}

void Image::SetFillAmount(float value) {
    // NaN is caught first because its comparisons are false, so clamping alone could let it
    // through.
    fillAmount_ = std::isnan(value) ? 0.0f : Mathf::Clamp01(value);
}

}  // namespace Engine
