/*
 * Shows a portrait from two flags, crossed out and bar visible, and the width of the bar's fill.
 * Setting a flag stores it and calls Redraw, which derives the saturation, the cross and the bar
 * from both. The health ratio has no field of its own: it lives in the fill's right anchor, which
 * HealthRatio reads back and RecolorBar turns into a colour.
 */
#include "game/fight/CharacterPortrait.h"

#include "foundation/engine/ColorExtensions.h"
#include "foundation/engine/LayoutRectExtensions.h"
#include "foundation/system/FloatExtensions.h"

namespace {

// Its own copy, so a change of saturation stays on this image.
void OwnMaterial(Engine::Image* image) {
    if (image != nullptr && image->material)
        image->material = std::make_shared<Engine::Material>(*image->material);
}

void SetSaturation(Engine::Image* image, float saturation) {
    if (image != nullptr && image->material)
        image->material->SetFloat(CharacterPortrait::kSaturation, saturation);
}

}  // namespace

std::shared_ptr<Engine::Sprite> CharacterPortrait::CharacterSprite() const {
    const Engine::Image* image = characterImage.Get();
    return image != nullptr ? image->sprite : nullptr;
}

void CharacterPortrait::SetCharacterSprite(std::shared_ptr<Engine::Sprite> sprite) {
    Engine::Image* image = characterImage.Get();
    if (image == nullptr)
        return;
    // The alpha has to be chosen before the sprite is moved out below, after which the parameter
    // would read as empty.
    image->color = Extensions::Engine::WithAlpha(Engine::Color::White(), sprite ? 1.0f : 0.0f);
    image->sprite = std::move(sprite);
}

void CharacterPortrait::SetCrossedOut(bool value) {
    crossedOut = value;
    Redraw();
}

void CharacterPortrait::SetHealthBarActive(bool value) {
    healthBarVisible = value;
    Redraw();
}

float CharacterPortrait::HealthRatio() const {
    const Engine::RectTransform* fill = healthBarFill.Get();
    // Without a fill the ratio reads as 0.
    return fill != nullptr ? fill->anchorMax.x : 0.0f;
}

void CharacterPortrait::SetHealthRatio(float value) {
    // A value of 1.3 is stored as 1, and -0.2 as 0.
    if (Engine::RectTransform* fill = healthBarFill.Get())
        Extensions::Engine::SetAnchorX(*fill, 0.0f, Extensions::System::ClampToUnit(value));
}

void CharacterPortrait::Awake() {
    // The copies come before Redraw, whose saturation would otherwise be written to a material
    // that other images may share.
    OwnMaterial(backgroundImage.Get());
    OwnMaterial(characterImage.Get());
    Redraw();
}

void CharacterPortrait::Redraw() {
    RecolorBar();
    const float saturation = crossedOut ? 0.0f : 1.0f;
    SetSaturation(backgroundImage.Get(), saturation);
    SetSaturation(characterImage.Get(), saturation);
    if (Engine::Image* cross = crossOutImage.Get())
        cross->gameObject().SetActive(crossedOut);
    // Crossing out hides the bar but keeps `healthBarVisible`, so undoing it restores the bar as
    // it was set.
    if (Engine::GameObject* bar = healthBar.Get())
        bar->SetActive(!crossedOut && healthBarVisible);
}

void CharacterPortrait::RecolorBar() {
    Engine::RectTransform* fill = healthBarFill.Get();
    if (fill == nullptr)
        return;
    auto* image = fill->GetComponent<Engine::Image>();
    if (image == nullptr)
        return;
    // The band edges themselves leave the colour as it was.
    const float x = fill->anchorMax.x;
    // For example, 0.95 takes the first colour, 0.8 the second, 0.6 the third and 0.3 the last.
    if (x > 0.9f)
        image->color = colors[0];
    else if (x > 0.75f && x < 0.9f)
        image->color = colors[1];
    else if (x > 0.55f && x < 0.75f)
        image->color = colors[2];
    else if (x < 0.55f)
        image->color = colors[3];
}
