/*
 * Looks up its button on first need, forwards presses to the shared click event and repaints the
 * glow each frame from isSelected.
 */
#include "game/story/ChapterButton.h"

#include "foundation/system/MathUtil.h"
#include "game/story/StoryChapter.h"

Engine::Button* ChapterButton::GetButton() {
    if (!button)
        button = GetComponent<Engine::Button>();
    return button.Get();
}

void ChapterButton::SetIsEnabled(bool value) {
    if (Engine::Button* b = GetButton())
        b->interactable = value;
}

void ChapterButton::Awake() {
    // The pulse counts from here, not from the moment of selection, so buttons that wake together
    // pulse in step.
    loadedAt_ = Engine::Time::time();
    if (Engine::Button* b = GetButton())
        b->onClick.Add([this] { OnChapterButtonClick(this); }, this);
}

void ChapterButton::Update() {
    Engine::Image* glow = glowImage.Get();
    if (glow == nullptr)
        return;
    if (isSelected) {
        const float s = Engine::Time::time() - loadedAt_;
        // White throughout; only the alpha moves, bounded by 0 and 0.75.
        glow->color =
            Engine::Color(1, 1, 1, Extensions::System::MathUtil::BoundedSin(0.0f, 0.75f, s * 8.0f));
    } else {
        glow->color = transparentColor;
    }
}
