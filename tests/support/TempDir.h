#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

// A new, empty folder under the system's temporary folder, removed with all it holds when this
// object goes. The name is the prefix and a random number, so tests running at the same time
// never share one.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "fightgame-test-") {
        std::random_device rd;
        do {
            path_ = std::filesystem::temp_directory_path() /
                    (prefix + std::to_string(rd()) + std::to_string(rd()));
        } while (!std::filesystem::create_directories(path_));
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string string() const { return path_.string(); }

private:
    std::filesystem::path path_;
};
