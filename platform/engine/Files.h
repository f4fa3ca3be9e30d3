#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Whole-file access; paths are plain file-system paths (usually under the data folder).
class Files {
public:
    static bool Exists(const std::string& path);
    static bool DirectoryExists(const std::string& path);
    static bool CreateDirectory(const std::string& path);
    // Creates the folder if needed and checks that a file can be written in it; empty when it
    // can, else why not ("it is not a folder", "it cannot be created (...)", "it cannot be
    // written (...)").
    static std::optional<std::string> PrepareWritableFolder(const std::string& path);
    static std::optional<std::string> ReadAllBytes(const std::string& path);
    // Plain write (not for player data).
    static bool WriteAllBytes(const std::string& path, const std::string& bytes);
    // Replaces the file atomically: a temporary file in the same folder, flushed, renamed over
    // the old one. On failure the old file is left as it was and `error` says why.
    static bool WriteAllBytesAtomic(const std::string& path, const std::string& bytes,
                                    std::string* error = nullptr);
    // Removes the temporary files that WriteAllBytesAtomic left beside `path` when its process
    // died mid-write: names of its own pattern for this file only, of processes that no longer
    // run (or of this one, whose writes never outlive their call). The number removed.
    static int RemoveLeftoverTemporaries(const std::string& path);
    // The same for every file in `folder` whose name starts with `namePrefix` (any name when
    // empty): for a writer of many files, such as a cache.
    static int RemoveLeftoverTemporariesIn(const std::string& folder,
                                           std::string_view namePrefix = {});
    // Gives the file a new name in its folder, never over an existing file, and flushes the
    // folder; on failure the file is left as it was and `error` says why.
    static bool MoveAside(const std::string& path, const std::string& newPath,
                          std::string* error = nullptr);
    static bool Delete(const std::string& path);
    static bool DeleteDirectory(const std::string& path);
    static std::vector<std::string> List(const std::string& folder);
    static std::string Combine(const std::string& a, const std::string& b);

    // Test hook: stops atomic writes after the temporary file is written, before the rename.
    static void SetFailBeforeRename(bool fail);
};

}  // namespace Engine
