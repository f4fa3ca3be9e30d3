/*
 * Declares the chapter selection screen, which reports its outcome only through two events: one
 * for going back, one carrying the confirmed chapter.
 */
#pragma once

#include <memory>
#include <vector>

#include "game/navigation/BaseScreen.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Audio.h"

class ChapterButton;
class StoryChapter;

// The row of chapters: the chosen one's preview map is shown, and continue confirms it.
class StoryChapterSelectionScreen : public BaseScreen {
public:
    std::vector<Engine::Ref<ChapterButton>> chapterButtons;
    Engine::Ref<Engine::Transform> mapPreviewHolder;
    std::shared_ptr<Engine::AudioClip> uiBeep;
    // Set by the click handler; continue does nothing while it is null.
    Engine::Ref<ChapterButton> selectedChapterButton;

    Engine::Event<> OnBackButtonPress;
    // Carries the chapter held by the chosen button, not an identifier.
    Engine::Event<StoryChapter*> OnContinueConfirm;

    void BackButtonAction();
    void ContinueButtonAction();
    void OnPositiveResponse();

    void ChapterButton_OnChapterButtonClick(ChapterButton* button);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnShow() override;
};
