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

void LocalizedText::Refresh() {
    Localization_OnLanguageChanged(Localization::CurrentLanguage());
}

LocalizedText::Caption LocalizedText::ShowKeyFor(Engine::GameObject& labelled,
                                                 const std::string& key) {
    auto* label = labelled.GetComponentInChildren<Engine::Text>(true);
    if (label == nullptr)
        return {};
    auto* localized = label->GetComponent<LocalizedText>();
    Caption before{localized != nullptr ? localized->originalKey : std::string(), label->text};
    if (localized != nullptr) {
        localized->SetKey(key);
        localized->Refresh();
    } else {
        label->text = Localization::GetString(key);
    }
    return before;
}

void LocalizedText::Restore(Engine::GameObject& labelled, const Caption& before) {
    auto* label = labelled.GetComponentInChildren<Engine::Text>(true);
    if (label == nullptr)
        return;
    auto* localized = label->GetComponent<LocalizedText>();
    if (localized != nullptr && !before.key.empty()) {
        localized->SetKey(before.key);
        localized->Refresh();
    } else {
        label->text = before.text;
    }
}

void LocalizedText::ShowKeyWhile(Engine::GameObject& labelled, const std::string& key, bool show,
                                 std::optional<Caption>& before) {
    if (show && !before) {
        before = ShowKeyFor(labelled, key);
    } else if (!show && before) {
        Restore(labelled, *before);
        before.reset();
    }
}

void LocalizedText::Localization_OnLanguageChanged(const std::string& language) {
    auto* label = GetComponent<Engine::Text>();
    if (label == nullptr)
        return;
    std::string text = Localization::GetString(language, originalKey);
    label->text = unescape ? Extensions::System::UnescapeBasic(text) : std::move(text);
}
