/*
 * Subscribes a label to language changes for as long as its component lives, and fills it once at
 * the start, since the event fires only on later changes.
 */
#include "game/content/LocalizedText.h"

#include "foundation/system/StringExtensions.h"
#include "game/content/Localization.h"
#include "platform/ui/Text.h"

void LocalizedText::Awake() {
    Localization::OnLanguageChanged.Add(this, &LocalizedText::Localization_OnLanguageChanged);
    Localization_OnLanguageChanged(Localization::CurrentLanguage());
}

void LocalizedText::OnDestroy() {
    // Undoes the subscription made in Awake, so that the event does not call a destroyed
    // component.
    Localization::OnLanguageChanged.Remove(this, &LocalizedText::Localization_OnLanguageChanged);
}

void LocalizedText::Localization_OnLanguageChanged(const std::string& language) {
    auto* label = GetComponent<Engine::Text>();
    if (label == nullptr)
        return;
    std::string text = Localization::GetString(language, originalKey);
    label->text = unescape ? Extensions::System::UnescapeBasic(text) : std::move(text);
}
