#pragma once

#include <fmt/args.h>
#include <fmt/format.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/observed/ObservedValue.h"
#include "platform/engine/Event.h"

// The interface texts of every language, read from the built-in table "Localization" (CSV: a
// header of language codes, then one row per key), and the current language.
class Localization {
public:
    Localization() = delete;

    // One language's texts by key; keys match exactly.
    class LocalizationData {
    public:
        // The text, or the key itself when it is absent.
        std::string operator[](const std::string& key) const;
        // Adds only a new key; false when the key was already there (it keeps its first text).
        bool AddItem(const std::string& key, const std::string& value);
        bool ContainsItem(const std::string& key) const;
        // True when the key was there and is gone.
        bool RemoveItem(const std::string& key);
        void Clear() { localizationData.clear(); }
        std::size_t Count() const { return localizationData.size(); }
        // Every key, in order.
        std::vector<std::string> Keys() const {
            std::vector<std::string> keys;
            keys.reserve(localizationData.size());
            for (const auto& [key, text] : localizationData)
                keys.push_back(key);
            return keys;
        }

    private:
        std::map<std::string, std::string, std::less<>> localizationData;
    };

    using FormatArgs = fmt::dynamic_format_arg_store<fmt::format_context>;
    // The arguments of a formatted lookup: Localization::Args(wins, "Rival").
    template <typename... A>
    static FormatArgs Args(const A&... args) {
        FormatArgs store;
        (PushArg(store, args), ...);
        return store;
    }

    // Links the language's change to OnLanguageChanged (first call only), then rebuilds every
    // table from the text asset. Without the asset the tables stay empty.
    static void Initialize();
    static bool Initialized() { return initialized; }

    static const std::string& CurrentLanguage() { return currentLanguage.Value(); }
    // Raises OnLanguageChanged when the code differs (once Initialize has linked them).
    static void SetCurrentLanguage(const std::string& language);

    // "" before a table was read; the key when the language or the key is missing.
    static std::string GetString(const std::string& key);
    static std::string GetString(const std::string& language, const std::string& key);
    // As GetString, then formatted with positional arguments ("{0}", "{1:.0f}"). A language
    // without a table gives the key unformatted.
    static std::string GetStringFormatted(const std::string& key, const FormatArgs& args);
    static std::string GetStringFormatted(const std::string& language, const std::string& key,
                                          const FormatArgs& args);

    static bool HasString(const std::string& key);
    static bool HasString(const std::string& language, const std::string& key);

    // The table of a language, or nullptr.
    static const LocalizationData* Table(const std::string& language);

    static inline Engine::Event<const std::string&> OnLanguageChanged;

private:
    template <typename A>
    static void PushArg(FormatArgs& store, const A& arg) {
        if constexpr (std::is_convertible_v<const A&, std::string_view> &&
                      !std::is_same_v<A, std::string>)
            store.push_back(std::string(std::string_view(arg)));
        else
            store.push_back(arg);
    }
    static void RaiseLanguageChanged();
    static void Parse(std::string_view text);

    static inline Extensions::ObservedValue::ObservedValue<std::string> currentLanguage{"en"};
    static inline std::optional<std::map<std::string, LocalizationData, std::less<>>>
        localizationMap;
    static inline bool eventLinked = false;
    static inline bool initialized = false;
};
