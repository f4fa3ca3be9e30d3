#pragma once

#include <optional>
#include <string>

#include "platform/engine/Engine.h"

// Keeps the label on its object showing the text of `originalKey` in the current language.
class LocalizedText : public Engine::Component {
public:
    std::string originalKey;
    // Turns the table's "\n" and "\t" into a line break and a tab.
    bool unescape = false;

    // Takes effect at the next language change.
    void SetKey(const std::string& key) { originalKey = key; }

    // What the first label at or below an object showed: its key when it follows one, else
    // its text.
    struct Caption {
        std::string key;
        std::string text;
    };
    // Shows the text of `key` on that label for a while (kept through language changes when
    // the label follows the table) and gives back what it showed before.
    static Caption ShowKeyFor(Engine::GameObject& labelled, const std::string& key);
    // Shows again what ShowKeyFor gave back.
    static void Restore(Engine::GameObject& labelled, const Caption& before);
    // Shows the text of `key` while `show` holds (what it showed before kept in `before`), and
    // what it showed before once it no longer does.
    static void ShowKeyWhile(Engine::GameObject& labelled, const std::string& key, bool show,
                             std::optional<Caption>& before);

    void Awake() override;
    void OnDestroy() override;

private:
    void Refresh();
    void Localization_OnLanguageChanged(const std::string& language);
};
