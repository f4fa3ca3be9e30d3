/*
 * Draws one team member and reports presses on it. Awake collects the star images and starts the
 * pulse routine, so SetObtainedStarCount has nothing to draw on before that. SetIsToggled changes
 * the arrow and background at once, while the pulse picks up the flag when its routine next runs.
 */
#include "game/widgets/TeamCharacterDisplay.h"

#include <cmath>

#include "foundation/system/MathUtil.h"

void TeamCharacterDisplay::Awake() {
    starImages.clear();
    if (Engine::Transform* holder = starHolder.Get())
        for (int i = 0; i < holder->childCount(); ++i)
            if (auto* image = holder->GetChild(i)->gameObject().GetComponent<Engine::Image>())
                starImages.emplace_back(image);
    StartRoutine(StartPlayingButtonAnimation());
}

Engine::Routine TeamCharacterDisplay::StartPlayingButtonAnimation() {
    for (;;) {
        if (isToggled) {
            // The scale runs from 0.98 to 1.06, and at 8 radians a second one pulse lasts about
            // 0.79 seconds.
            const float s = Engine::Time::timeSinceLevelLoad();
            transform().localScale =
                Engine::Vector3::One() * (1.02f + 0.04f * std::sin(kPulseSpeed * s));
        } else {
            // Restores the normal size when the toggle ends in the middle of a pulse.
            transform().localScale = Engine::Vector3::One();
        }
        co_await Engine::NextFrame();
    }
}

void TeamCharacterDisplay::Update() {
    if (Engine::RectTransform* arrow = arrowRect.Get())
        arrow->anchoredPosition.x = Extensions::System::MathUtil::BoundedSin(
            0.0f, kArrowSwing, Engine::Time::timeSinceLevelLoad() * kPulseSpeed);
}

std::shared_ptr<Engine::Sprite> TeamCharacterDisplay::CharacterSprite() const {
    const Engine::Image* image = characterImage.Get();
    return image != nullptr ? image->sprite : nullptr;
}

void TeamCharacterDisplay::SetCharacterSprite(std::shared_ptr<Engine::Sprite> sprite) {
    Engine::Image* image = characterImage.Get();
    if (image == nullptr)
        return;
    // The sprite is tested before the move below empties it; in the other order the alpha would be
    // 0 for any sprite.
    image->color = Engine::Color(1, 1, 1, sprite ? 1.0f : 0.0f);
    image->sprite = std::move(sprite);
}

void TeamCharacterDisplay::SetIsToggled(bool value) {
    isToggled = value;
    if (Engine::RectTransform* arrow = arrowRect.Get())
        arrow->gameObject().SetActive(value);
    // With fewer than two colours, toggling on leaves the background as it was.
    const std::size_t index = value ? 1 : 0;
    if (Engine::Image* background = backgroundImage.Get();
        background != nullptr && index < backgroundColors.size())
        background->color = backgroundColors[index];
}

Engine::RectTransform* TeamCharacterDisplay::Rect() const {
    return GetComponent<Engine::RectTransform>();
}

void TeamCharacterDisplay::SetObtainedStarCount(int count) {
    for (std::size_t i = 0; i < starImages.size(); ++i)
        if (Engine::Image* star = starImages[i].Get())
            star->sprite = static_cast<int>(i) < count ? obtainedStar : unobtainedStar;
}

void TeamCharacterDisplay::CallEvent() {
    // The event is static and shared by all displays, so the argument tells listeners which one
    // was pressed.
    if (isResponsive)
        OnPress(this);
}
