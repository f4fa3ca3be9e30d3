/*
 * Lets the player pick a chapter and confirm it. A click on a chapter button, or the first button
 * when the screen opens, goes through one handler that swaps the preview map, moves the selection
 * mark and remembers the button. Continue reads that remembered button and either confirms its
 * chapter or opens a question first.
 */
#include "game/story/StoryChapterSelectionScreen.h"

#include "foundation/engine/TransformExtensions.h"
#include "game/content/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/navigation/PopupManager.h"
#include "game/navigation/YesNoPopup.h"
#include "game/story/ChapterButton.h"
#include "game/story/StoryChapter.h"

void StoryChapterSelectionScreen::Awake() {
    BaseScreen::Awake();
    ChapterButton::OnChapterButtonClick.Add(
        this, &StoryChapterSelectionScreen::ChapterButton_OnChapterButtonClick);
}

void StoryChapterSelectionScreen::OnDestroy() {
    // The click event is static and outlives this screen, so the handler must not stay on it.
    ChapterButton::OnChapterButtonClick.Remove(
        this, &StoryChapterSelectionScreen::ChapterButton_OnChapterButtonClick);
}

void StoryChapterSelectionScreen::OnShow() {
    // Opening the screen acts as a click on the first chapter, preview and sound included; an
    // empty row selects nothing.
    if (!chapterButtons.empty())
        ChapterButton_OnChapterButtonClick(chapterButtons.front().Get());
}

void StoryChapterSelectionScreen::ChapterButton_OnChapterButtonClick(ChapterButton* button) {
    if (button == nullptr)
        return;
    if (Engine::Transform* holder = mapPreviewHolder.Get()) {
        // The old preview goes even when the new chapter names no map, so the holder is then left
        // empty.
        Extensions::Engine::DestroyChildren(*holder);
        if (!button->VillainFoesPreviewMap().empty())
            if (Engine::GameObject* map =
                    Engine::Resources::Instantiate(button->VillainFoesPreviewMap()))
                map->transform().SetParent(holder, false);
    }
    for (const auto& each : chapterButtons)
        if (ChapterButton* b = each.Get())
            b->SetIsSelected(b == button);
    selectedChapterButton = button;
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySoundEffect(uiBeep);
}

void StoryChapterSelectionScreen::ContinueButtonAction() {
    ChapterButton* chosen = selectedChapterButton.Get();
    StoryChapter* chapter = chosen != nullptr ? chosen->StoryChapter() : nullptr;
    if (chapter == nullptr)
        return;
    const int stored = GameManager::Instance()->savedData().currentChapterIdentifier;
    // A negative value means no chapter is stored. With 3 stored, choosing chapter 3 confirms at
    // once, while choosing 5 brings up the yes/no popup.
    if (stored < 0 || stored == chapter->Identifier()) {
        OnContinueConfirm(chapter);
        return;
    }
    if (PopupManager* popups = PopupManager::Instance())
        popups->ShowPopup<YesNoPopup>();
}

void StoryChapterSelectionScreen::BackButtonAction() {
    OnBackButtonPress();
}

// Takes the button selected at the time of the answer, not the one selected when the question was
// asked.
void StoryChapterSelectionScreen::OnPositiveResponse() {
    if (ChapterButton* chosen = selectedChapterButton.Get())
        OnContinueConfirm(chosen->StoryChapter());
}
