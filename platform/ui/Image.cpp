#include "platform/ui/Image.h"

#include <cmath>

#include "platform/ui/Canvas.h"

namespace Engine {

bool Graphic::IsVisible() const {
    if (!isActiveAndEnabled() || color.a <= 0.0f)
        return false;
    return CanvasGroup::EffectiveAlpha(gameObject()) > 0.0f;
}

void Image::SetFillAmount(float value) {
    fillAmount_ = std::isnan(value) ? 0.0f : Mathf::Clamp01(value);
}

}  // namespace Engine
