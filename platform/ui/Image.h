#pragma once

#include <memory>

#include "platform/engine/Object.h"
#include "platform/ui/Graphics.h"

namespace Engine {

// Anything drawn in an interface: a colour tint and whether it takes touches.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // The material it is drawn with; none: the interface's default.
    std::shared_ptr<Material> material;

    // Drawn now: active and enabled, not fully transparent, not faded out by a group above.
    bool IsVisible() const;
    // Catches every touch over the whole screen, so that nothing drawn before it can be pressed
    // (the dimmed backdrop of a dialog): it takes touches, nothing above lets them through, and
    // it and every rectangle above it stretch over their parents.
    bool BlocksWholeScreen() const;
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool preserveAspect = false;

    // The filled share of a filled image, kept within [0, 1].
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float value);

private:
    float fillAmount_ = 1.0f;
};

// An image that draws a whole texture.
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture2D> texture;
};

}  // namespace Engine
