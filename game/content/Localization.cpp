/*
 * Turns a CSV text into one key-to-text table per language and answers lookups from them. All
 * state is static and shared: the tables, the current language and the flag that a table was read.
 * Initialize has to run first, since before it lookups give an empty string and a language change
 * reaches no listener. After that a lookup goes from language to table to key, and falls back to
 * the key where either is missing.
 */
#include "game/content/Localization.h"

#include <algorithm>
#include <exception>
#include <set>
#include <vector>

#include "foundation/csv/CsvData.h"
#include "game/core/GameManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

std::string Localization::LocalizationData::operator[](const std::string& key) const {
    auto it = localizationData.find(key);
    return it == localizationData.end() ? key : it->second;
}

bool Localization::LocalizationData::AddItem(const std::string& key, const std::string& value) {
    try {
        // Emplace leaves an existing entry alone, so the first text of a key wins. An exception,
        // such as a failed allocation, is reported as false just like a duplicate.
        return localizationData.emplace(key, value).second;
    } catch (const std::exception&) {
        return false;
    }
}

bool Localization::LocalizationData::ContainsItem(const std::string& key) const {
    return localizationData.find(key) != localizationData.end();
}

bool Localization::LocalizationData::RemoveItem(const std::string& key) {
    return localizationData.erase(key) > 0;
}

void Localization::RaiseLanguageChanged() {
    // A copy: a handler may change the language again while the event runs.
    const std::string language = currentLanguage.Value();
    OnLanguageChanged.Invoke(language);
}

void Localization::Initialize() {
    // Initialize may run again; linking twice would raise the event twice for one change.
    if (!eventLinked) {
        currentLanguage.OnValueChanged.Add(&Localization::RaiseLanguageChanged);
        eventLinked = true;
    }
    // New and migrated games take their language from here.
    GameManager::currentLanguage = [] { return CurrentLanguage(); };
    // Drops the old tables, so a pointer obtained from Table before this call is no longer valid.
    localizationMap.emplace();
    auto asset = Engine::Resources::LoadText("Localization");
    // On a first run the flag stays false here, so GetString gives an empty string and not the
    // key.
    if (asset == nullptr)
        return;
    Parse(asset->text);
    // Set even when the text held no rows; lookups then give back their keys.
    initialized = true;
}

void Localization::Parse(std::string_view text) {
    auto& tables = *localizationMap;
    const CsvData csv(text);
    if (csv.Count() == 0)
        return;

    // Column k of every row goes to the language of header cell k; a repeated code keeps its
    // first column, so a later copy cannot overwrite or mix texts.
    const CsvRow& header = csv[0];
    // Pointers into the map stay valid while more languages are added, because std::map does not
    // move its elements. Given the header "key,en,fr", the row "ok,Yes,Oui" stores "Yes" through
    // columns[1] and "Oui" through columns[2].
    std::vector<LocalizationData*> columns;
    std::set<std::string, std::less<>> seen;
    for (const std::string& code : header) {
        if (!seen.insert(code).second) {
            Engine::Log::WarningFormat(
                "Localization: the language \"{0}\" heads more than one column; only the first is "
                "used.",
                code);
            // The placeholder keeps the later columns at their own index.
            columns.push_back(nullptr);
            continue;
        }
        columns.push_back(&tables[code]);
    }

    for (std::int32_t r = 1; r < csv.Count(); ++r) {
        const CsvRow& row = csv[r];
        if (row.Count() == 0)
            continue;
        const std::string& key = row[0];
        if (row.Count() > header.Count())
            Engine::Log::WarningFormat(
                "Localization: the row of \"{0}\" has {1} cells, more than the {2} languages of "
                "the header; the extra cells are ignored.",
                key, row.Count(), header.Count());
        // A short row adds its key only to the languages it has cells for; in the others the
        // lookup falls back to the key. Cell 0 is the key itself, so the loop starts at 1.
        const std::int32_t cells = std::min(row.Count(), header.Count());
        for (std::int32_t k = 1; k < cells; ++k)
            if (columns[static_cast<std::size_t>(k)] != nullptr)
                columns[static_cast<std::size_t>(k)]->AddItem(key, row[k]);
    }
}

void Localization::SetCurrentLanguage(const std::string& language) {
    currentLanguage.SetValue(language);
}

// The tables keep ownership of the result, which lasts until the next Initialize.
const Localization::LocalizationData* Localization::Table(const std::string& language) {
    if (!localizationMap)
        return nullptr;
    auto it = localizationMap->find(language);
    return it == localizationMap->end() ? nullptr : &it->second;
}

std::string Localization::GetString(const std::string& key) {
    return GetString(CurrentLanguage(), key);
}

std::string Localization::GetString(const std::string& language, const std::string& key) {
    if (!initialized)
        return "";
    const LocalizationData* table = Table(language);
    return table == nullptr ? key : (*table)[key];
}

std::string Localization::GetStringFormatted(const std::string& key, const FormatArgs& args) {
    return GetStringFormatted(CurrentLanguage(), key, args);
}

std::string Localization::GetStringFormatted(const std::string& language, const std::string& key,
                                             const FormatArgs& args) {
    if (!initialized)
        return "";
    const LocalizationData* table = Table(language);
    if (table == nullptr)
        return key;
    // A key missing from an existing table comes back as its own text and is then formatted like
    // any other.
    const std::string text = (*table)[key];
    try {
        // The pattern is known only at run time, so a misfit shows up as an exception: "{1}" with
        // a single argument throws.
        return fmt::vformat(text, args);
    } catch (const fmt::format_error& e) {
        // A text whose placeholders do not fit the arguments shows unformatted.
        Engine::Log::ErrorFormat("Localization: cannot format \"{0}\" ({1}): {2}", key, language,
                                 e.what());
        return text;
    }
}

bool Localization::HasString(const std::string& key) {
    return HasString(CurrentLanguage(), key);
}

// Tells a real text from the key fallback, which GetString's result alone cannot do. Without
// tables the answer is false.
bool Localization::HasString(const std::string& language, const std::string& key) {
    const LocalizationData* table = Table(language);
    return table != nullptr && table->ContainsItem(key);
}
