/*
 * Delivers each logged line to the sinks of every line and, unless it repeats a recent one, to the
 * output sinks and the console. Write decides under the lock what is due and collects the
 * summaries of ended intervals; Emit then takes the lock again just to pick its receivers and
 * write to the console. Sinks, clock and recent lines share one LogState behind one mutex. There
 * is no timer: an interval ends when a later Write or FlushRepeats looks.
 */
#include "platform/engine/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <map>
#include <mutex>
#include <utility>

namespace Engine {
namespace {

// A line seen within its interval: when the interval began and how many repeats were left out.
struct Repeat {
    double since = 0;
    long long leftOut = 0;
};

struct LogState {
    std::mutex mutex;
    std::map<int, std::pair<Log::Sink, Log::Stream>> sinks;
    int nextId = 1;
    bool console = true;
    LogLevel consoleLevel = LogLevel::Info;
    std::shared_ptr<spdlog::logger> logger;
    std::function<double()> clock;
    std::map<std::pair<LogLevel, std::string>, Repeat> repeats;
    double nextSweep = 0;
};

// Beyond this many distinct recent lines, new ones are written without being followed.
constexpr std::size_t kMaxFollowedLines = 1024;

double Now(const LogState& s) {
    // Callers hold the mutex, so a clock given to SetClock must not log or change the log's
    // settings: the mutex is not recursive.
    if (s.clock)
        return s.clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string RepeatSummary(long long leftOut, std::string_view text) {
    return fmt::format("(repeated {} more times) {}", leftOut, text);
}

LogState& State() {
    static LogState state;
    return state;
}

std::shared_ptr<spdlog::logger> ConsoleLogger(LogState& s) {
    if (!s.logger) {
        // spdlog registers the name and throws if it is taken, so the logger is made once and
        // kept. It is the single-threaded kind: use it only under the mutex.
        s.logger = spdlog::stderr_color_st("fightgame");
        s.logger->set_pattern("[%l] %v");
        s.logger->set_level(spdlog::level::trace);
    }
    return s.logger;
}

}  // namespace

namespace {

// Writes one line to the sinks of the stream, and the output's to the console too; called
// without the lock held.
void Emit(Log::Stream stream, LogLevel level, std::string_view text) {
    auto& s = State();
    // Copied out so that the sinks run unlocked: a sink may add or remove sinks, which takes the
    // same mutex.
    std::vector<Log::Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        for (auto& [id, sink] : s.sinks)
            if (sink.second == stream)
                sinks.push_back(sink.first);
        if (stream == Log::Stream::Output && s.console && level >= s.consoleLevel) {
            auto logger = ConsoleLogger(s);
            switch (level) {
                case LogLevel::Info:
                    // The text goes in as an argument, since braces in it would otherwise be read
                    // as format fields.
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

using Pending = std::vector<std::pair<LogLevel, std::string>>;

// Under the lock: ends the intervals that are over, collecting their summaries.
void Sweep(LogState& s, double now, bool all, Pending& out) {
    for (auto it = s.repeats.begin(); it != s.repeats.end();) {
        if (!all && now - it->second.since < Log::kRepeatInterval) {
            ++it;
            continue;
        }
        if (it->second.leftOut > 0)
            out.emplace_back(it->first.first, RepeatSummary(it->second.leftOut, it->first.second));
        it = s.repeats.erase(it);
    }
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    Pending summaries;
    bool write = true;
    {
        std::lock_guard lock(s.mutex);
        const double now = Now(s);
        if (now >= s.nextSweep) {
            Sweep(s, now, false, summaries);
            // At most one sweep a second (5 / 5), so a flood does not walk the table for each
            // line.
            s.nextSweep = now + Log::kRepeatInterval / 5;
        }
        auto it = s.repeats.find(std::make_pair(level, std::string(text)));
        if (it != s.repeats.end() && now - it->second.since < Log::kRepeatInterval) {
            ++it->second.leftOut;
            write = false;
        } else if (it != s.repeats.end()) {
            // Reached when the interval ended between sweeps: first written at 0, swept at 4.5,
            // seen again at 5.2. The sweep at 4.5 kept the entry and the next is due at 5.5, so
            // the summary is made here.
            if (it->second.leftOut > 0)
                summaries.emplace_back(level, RepeatSummary(it->second.leftOut, text));
            it->second = Repeat{now, 0};
        } else if (s.repeats.size() < kMaxFollowedLines) {
            // With the table full, a new line is written each time it comes until a sweep frees
            // room.
            s.repeats.emplace(std::make_pair(level, std::string(text)), Repeat{now, 0});
        }
    }
    Emit(Log::Stream::Every, level, text);
    for (const auto& [l, t] : summaries)
        Emit(Log::Stream::Output, l, t);
    if (write)
        Emit(Log::Stream::Output, level, text);
}

void Log::SetClock(std::function<double()> now) {
    // Flushed first because times from the old clock mean nothing to the new one, and before the
    // lock because FlushRepeats takes it too.
    FlushRepeats();
    std::lock_guard lock(State().mutex);
    State().clock = std::move(now);
    State().nextSweep = 0;
}

void Log::FlushRepeats() {
    auto& s = State();
    Pending summaries;
    {
        std::lock_guard lock(s.mutex);
        Sweep(s, 0, true, summaries);
    }
    for (const auto& [l, t] : summaries)
        Emit(Log::Stream::Output, l, t);
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().console = enabled;
}

int Log::AddSink(Sink sink, Stream stream) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    // Ids count up and are not reused, so removing a stale one cannot hit a newer sink.
    s.sinks[id] = {std::move(sink), stream};
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}

LogCapture::LogCapture(Log::Stream stream) {
    // The sink keeps this pointer, so the capture must stay at its address until the destructor
    // removes the sink.
    sink_ = Log::AddSink([this](const LogLine& line) { lines_.push_back(line); }, stream);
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
    // Counts lines, not occurrences: a line holding the text twice adds one.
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
