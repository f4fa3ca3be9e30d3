#pragma once

#include <string>

namespace Engine {

// Integer and string values by key, kept in one file of the data folder.
class StoredSettings {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the file atomically; false when it could not be written.
    static bool Save();
    // Reads the file of the current data folder (done when the runtime starts).
    static void Reload();
    static constexpr const char* kFileName = "settings.dat";
};

}  // namespace Engine
