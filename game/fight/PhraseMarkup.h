#pragma once

#include <string>

// "- Name: " in the fight screens' markup, then the phrase.
inline std::string PhraseMarkup(const std::string& fighterName, const std::string& phrase) {
    return "<color=black><size=140%>- " + fighterName + ": </size></color>" + phrase;
}
