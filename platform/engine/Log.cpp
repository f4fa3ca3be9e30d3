#include "platform/engine/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <mutex>

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool console = true;
    LogLevel consoleLevel = LogLevel::Info;
    std::shared_ptr<spdlog::logger> logger;
};

LogState& State() {
    static LogState state;
    return state;
}

std::shared_ptr<spdlog::logger> ConsoleLogger(LogState& s) {
    if (!s.logger) {
        s.logger = spdlog::stderr_color_st("fightgame");
        s.logger->set_pattern("[%l] %v");
        s.logger->set_level(spdlog::level::trace);
    }
    return s.logger;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        for (auto& [id, sink] : s.sinks)
            sinks.push_back(sink);
        if (s.console && level >= s.consoleLevel) {
            auto logger = ConsoleLogger(s);
            switch (level) {
                case LogLevel::Info:
                    logger->info("{}", text);
                    break;
                case LogLevel::Warning:
                    logger->warn("{}", text);
                    break;
                case LogLevel::Error:
                    logger->error("{}", text);
                    break;
            }
        }
    }
    LogLine line{level, std::string(text)};
    for (auto& sink : sinks)
        sink(line);
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().console = enabled;
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}

LogCapture::LogCapture() {
    sink_ = Log::AddSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink_);
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const auto& l : lines_)
        if (l.level == level && l.text.find(text) != std::string::npos)
            return true;
    return false;
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.text.find(text) != std::string::npos)
            ++n;
    return n;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.level == level)
            ++n;
    return n;
}

}  // namespace Engine
