/*
 * Keeps typed key-value settings in the current runtime's three maps and moves them to and from
 * one text file. Getters, setters and deletes touch memory alone; Save writes the maps out as they
 * stand, and Reload replaces them with what the file holds. The file is a format line followed by
 * one line per entry: kind, key and value, parted by tabs. Escape and Unescape must stay each
 * other's inverse, since that layout depends on them.
 */
#include "platform/engine/StoredSettings.h"

#include <charconv>
#include <sstream>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace Engine {
namespace {

// Looked up on each call rather than cached, because the maps belong to the runtime and go with
// it.
Runtime::Settings& S() {
    return Runtime::Current().settings;
}

// An empty result means there is no data folder; Save then reports failure and Reload leaves the
// settings empty.
std::string SettingsPath() {
    const std::string& folder = Runtime::Current().device.dataPath;
    if (folder.empty())
        return {};
    return Files::Combine(folder, StoredSettings::kFileName);
}

// Keeps tabs and line breaks out of keys and string values, so that an entry stays on one line and
// its first two tabs are the separators. The backslash is doubled so that a literal backslash
// followed by t does not come back as a tab.
std::string Escape(const std::string& text) {
    std::string out;
    for (char ch : text) {
        switch (ch) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += ch;
        }
    }
    return out;
}

std::string Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            char n = text[++i];
            // An unknown escape yields the character itself, which is also how a doubled backslash
            // becomes one. A lone backslash at the very end is kept.
            out += n == 't' ? '\t' : n == 'n' ? '\n' : n == 'r' ? '\r' : n;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Removes the key from the other typed maps: a key holds one value.
void Forget(const std::string& key) {
    S().ints.erase(key);
    S().floats.erase(key);
    S().strings.erase(key);
}

}  // namespace

// There is no conversion between types: a key stored as a float or string gives the default here.
int StoredSettings::GetInt(const std::string& key, int defaultValue) {
    auto it = S().ints.find(key);
    return it == S().ints.end() ? defaultValue : it->second;
}

void StoredSettings::SetInt(const std::string& key, int value) {
    // Setting a key can change its type: after SetFloat on a key and then SetInt on it, GetFloat
    // gives its default again.
    Forget(key);
    S().ints[key] = value;
}

float StoredSettings::GetFloat(const std::string& key, float defaultValue) {
    auto it = S().floats.find(key);
    return it == S().floats.end() ? defaultValue : it->second;
}

void StoredSettings::SetFloat(const std::string& key, float value) {
    Forget(key);
    S().floats[key] = value;
}

std::string StoredSettings::GetString(const std::string& key, const std::string& defaultValue) {
    auto it = S().strings.find(key);
    return it == S().strings.end() ? defaultValue : it->second;
}

void StoredSettings::SetString(const std::string& key, const std::string& value) {
    Forget(key);
    S().strings[key] = value;
}

bool StoredSettings::HasKey(const std::string& key) {
    return S().ints.count(key) || S().floats.count(key) || S().strings.count(key);
}

void StoredSettings::DeleteKey(const std::string& key) {
    Forget(key);
}

void StoredSettings::DeleteAll() {
    S().ints.clear();
    S().floats.clear();
    S().strings.clear();
}

bool StoredSettings::Save() {
    const std::string path = SettingsPath();
    if (path.empty())
        return false;
    std::string out = "fightgame-settings 1\n";
    for (const auto& [k, v] : S().ints)
        out += "i\t" + Escape(k) + "\t" + std::to_string(v) + "\n";
    // The plain format gives the shortest text that parses back to the same float, so saving and
    // reloading does not drift.
    for (const auto& [k, v] : S().floats)
        out += "f\t" + Escape(k) + "\t" + fmt::format("{}", v) + "\n";
    for (const auto& [k, v] : S().strings)
        out += "s\t" + Escape(k) + "\t" + Escape(v) + "\n";
    std::string error;
    if (!Files::WriteAllBytesAtomic(path, out, &error)) {
        Log::ErrorFormat("Could not save the stored settings: {0}", error);
        return false;
    }
    return true;
}

void StoredSettings::Reload() {
    // Cleared before anything can fail, so each early return below leaves empty settings, and
    // changes not yet saved are dropped.
    DeleteAll();
    const std::string path = SettingsPath();
    if (path.empty())
        return;
    // Done before the existence check, since an interrupted first save can leave temporaries
    // without a settings file.
    if (const int removed = Files::RemoveLeftoverTemporaries(path); removed > 0)
        Log::InfoFormat("Removed {0} temporary files that an interrupted save left of {1}", removed,
                        kFileName);
    if (!Files::Exists(path))
        return;
    auto bytes = Files::ReadAllBytes(path);
    if (!bytes) {
        Log::ErrorFormat("Could not read the stored settings at {0}", path);
        return;
    }
    std::istringstream in(*bytes);
    std::string line;
    std::getline(in, line);
    if (line != "fightgame-settings 1") {
        Log::WarningFormat("Ignoring stored settings in an unknown format at {0}", path);
        return;
    }
    while (std::getline(in, line)) {
        // For a line of i, tab, volume, tab, 7, the tabs are at 1 and 8, so the key is the six
        // characters from 2 and the value starts at 9. Lines with fewer than two tabs are skipped.
        auto t1 = line.find('\t');
        auto t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
        if (t2 == std::string::npos)
            continue;
        const std::string kind = line.substr(0, t1);
        const std::string key = Unescape(std::string_view(line).substr(t1 + 1, t2 - t1 - 1));
        const std::string_view value = std::string_view(line).substr(t2 + 1);
        if (kind == "i") {
            int v = 0;
            // A number that does not parse or does not fit the type is dropped, so its key reads
            // as the default.
            if (std::from_chars(value.data(), value.data() + value.size(), v).ec == std::errc())
                S().ints[key] = v;
        } else if (kind == "f") {
            float v = 0;
            if (std::from_chars(value.data(), value.data() + value.size(), v).ec == std::errc())
                S().floats[key] = v;
        } else if (kind == "s") {
            S().strings[key] = Unescape(value);
        }
    }
}

}  // namespace Engine
