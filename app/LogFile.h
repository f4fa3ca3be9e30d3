#pragma once

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>

#include "platform/engine/Log.h"

// Keeps the game's log in a file of the data folder: every line is appended (with the time and
// level); once the file passes `maxBytes` it becomes the one older file (".1", replacing the
// previous one) and a new file starts, so the log never takes more than about twice that. It
// also remembers the latest warning or error, for the screen's status line. Lines may come from
// any thread.
class LogFile {
public:
    static constexpr std::uintmax_t kMaxBytes = 1024 * 1024;
    static constexpr const char* kFileName = "fightgame.log";

    // Logs to `folder`/fightgame.log. Without a writable file the lines are only kept for the
    // status line.
    explicit LogFile(const std::string& folder, std::uintmax_t maxBytes = kMaxBytes);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    const std::string& Path() const { return path_; }
    bool IsOpen() const;
    // The latest warning or error and how many there were so far.
    std::optional<Engine::LogLine> LatestProblem() const;
    std::uint64_t ProblemCount() const;

private:
    void Write(const Engine::LogLine& line);
    void Open();

    std::string path_;
    std::uintmax_t maxBytes_;
    mutable std::mutex mutex_;
    std::FILE* file_ = nullptr;
    std::uintmax_t size_ = 0;
    std::optional<Engine::LogLine> latestProblem_;
    std::uint64_t problems_ = 0;
    int sink_ = 0;
};
