#pragma once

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

    void Awake() override;
    void OnDestroy() override;

private:
    void Localization_OnLanguageChanged(const std::string& language);
};
