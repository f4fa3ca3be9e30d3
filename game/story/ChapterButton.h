/*
 * Declares a selectable chapter entry that ties a button and its glow to a story chapter and two
 * preview map names. Selection is only a flag here: setting it changes nothing at once, and Update
 * shows it on its next run.
 */
#pragma once

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

class StoryChapter;

// A chapter of the selection row; its glow pulses while it is the chosen one.
class ChapterButton : public Engine::Component {
public:
    Engine::Ref<Engine::Image> buttonImage;
    Engine::Ref<Engine::Text> progressText;
    std::shared_ptr<Engine::Sprite> normalButtonSprite;
    std::shared_ptr<Engine::Sprite> inProgressButtonSprite;
    bool isInProgress = false;
    Engine::Ref<Engine::Image> glowImage;
    // Object templates of the preview maps.
    std::string villainFoesPreviewMap;
    std::string heroFoesPreviewMap;
    // The leading colons are needed because the accessor StoryChapter() below hides the class name
    // inside this class.
    Engine::Ref<::StoryChapter> storyChapter;
    bool isSelected = false;
    const Engine::Color transparentColor{1, 1, 1, 0};

    // Static, so one subscription hears every chapter button; the argument tells which one was
    // pressed.
    static inline Engine::Event<ChapterButton*> OnChapterButtonClick;

    const std::string& VillainFoesPreviewMap() const { return villainFoesPreviewMap; }
    const std::string& HeroFoesPreviewMap() const { return heroFoesPreviewMap; }
    ::StoryChapter* StoryChapter() const { return storyChapter.Get(); }
    bool IsSelected() const { return isSelected; }
    void SetIsSelected(bool value) { isSelected = value; }
    void SetIsEnabled(bool value);

    void Awake() override;
    void Update() override;

private:
    Engine::Button* GetButton();

    // Cached by GetButton; empty until the first successful lookup.
    Engine::Ref<Engine::Button> button;
    float loadedAt_ = 0;
};
