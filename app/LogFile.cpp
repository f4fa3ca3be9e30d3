/*
 * Log lines arrive through a sink that is registered for the object's lifetime, and Write records,
 * appends and, when needed, rotates under one mutex. That mutex also guards the readers, so the
 * status line can ask for the latest problem while another thread logs.
 */
#include "app/LogFile.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <filesystem>

namespace {

const char* LevelName(Engine::LogLevel level) {
    switch (level) {
        case Engine::LogLevel::Info:
            return "info";
        case Engine::LogLevel::Warning:
            return "warning";
        case Engine::LogLevel::Error:
            return "error";
    }
    return "info";
}

}  // namespace

LogFile::LogFile(const std::string& folder, std::uintmax_t maxBytes)
    : path_((std::filesystem::path(folder) / kFileName).string()), maxBytes_(maxBytes) {
    // The file is opened before the sink exists, because Open takes no lock and Write may run as
    // soon as the sink is added.
    Open();
    sink_ = Engine::Log::AddSink([this](const Engine::LogLine& line) { Write(line); });
}

LogFile::~LogFile() {
    // The counts of the last lines, before the file closes.
    Engine::Log::FlushRepeats();
    Engine::Log::RemoveSink(sink_);
    std::lock_guard lock(mutex_);
    if (file_ != nullptr)
        std::fclose(file_);
}

void LogFile::Open() {
    file_ = std::fopen(path_.c_str(), "a");
    std::error_code ec;
    const auto size = std::filesystem::file_size(path_, ec);
    // Counting starts from what the file already holds, so a log continued from an earlier run
    // still rotates on time; an unreadable size counts as 0.
    size_ = ec ? 0 : size;
}

bool LogFile::IsOpen() const {
    std::lock_guard lock(mutex_);
    return file_ != nullptr;
}

void LogFile::Write(const Engine::LogLine& line) {
    std::lock_guard lock(mutex_);
    // Recorded before the file check, so problems are counted even when no file is open.
    if (line.level != Engine::LogLevel::Info) {
        latestProblem_ = line;
        ++problems_;
    }
    if (file_ == nullptr)
        return;
    const auto now =
        std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    const std::string text =
        fmt::format("{:%Y-%m-%d %H:%M:%S} [{}] {}\n", now, LevelName(line.level), line.text);
    std::fputs(text.c_str(), file_);
    std::fflush(file_);
    size_ += text.size();
    // Checked after the write, so a file may pass the bound by its last line.
    if (size_ < maxBytes_)
        return;
    // The full file becomes the older one; a new one starts.
    std::fclose(file_);
    std::error_code ec;
    std::filesystem::rename(path_, path_ + ".1", ec);
    if (!ec) {
        Open();
        return;
    }
    // Without the older file the log starts again, so it still stays within its bound.
    file_ = std::fopen(path_.c_str(), "w");
    size_ = 0;
}

std::optional<Engine::LogLine> LogFile::LatestProblem() const {
    std::lock_guard lock(mutex_);
    return latestProblem_;
}

std::uint64_t LogFile::ProblemCount() const {
    std::lock_guard lock(mutex_);
    return problems_;
}
