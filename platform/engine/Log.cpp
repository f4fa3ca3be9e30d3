#include "platform/engine/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <map>
#include <mutex>
#include <utility>

namespace Engine {
namespace {

// The last line written to the output, and how many identical ones came right after it within
// its interval and were left out.
struct Run {
    bool any = false;
    LogLevel level = LogLevel::Info;
    std::string text;
    double since = 0;
    long long leftOut = 0;
};

// An interval of the lines of one kind: when it began, how many were left out, the latest.
struct Counted {
    double since = 0;
    long long leftOut = 0;
    std::string latest;
};

struct LogState {
    std::mutex mutex;
    std::map<int, std::pair<Log::Sink, Log::Stream>> sinks;
    int nextId = 1;
    bool console = true;
    LogLevel consoleLevel = LogLevel::Info;
    std::shared_ptr<spdlog::logger> logger;
    std::function<double()> clock;
    Run run;
    std::map<std::pair<LogLevel, std::string>, Counted> counted;  // by level and kind
};

// Beyond this many kinds in their interval, lines of a new kind are written without a count.
constexpr std::size_t kMaxCountedKinds = 1024;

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

std::string CountedSummary(long long leftOut, std::string_view latest) {
    return fmt::format("({} more like this within {} s, the latest:) {}", leftOut,
                       Log::kRepeatInterval, latest);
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

// Under the lock: the run of the last line ends (a different line follows, or the log closes).
void EndRun(LogState& s, Pending& out) {
    if (s.run.any && s.run.leftOut > 0)
        out.emplace_back(s.run.level, RepeatSummary(s.run.leftOut, s.run.text));
    s.run = Run{};
}

// Under the lock: ends the intervals that are over (all of them with `all`), collecting their
// summaries.
void Sweep(LogState& s, double now, bool all, Pending& out) {
    if (s.run.any && (all || now - s.run.since >= Log::kRepeatInterval))
        EndRun(s, out);
    Pending counted;
    for (auto it = s.counted.begin(); it != s.counted.end();) {
        if (!all && now - it->second.since < Log::kRepeatInterval) {
            ++it;
            continue;
        }
        if (it->second.leftOut > 0)
            counted.emplace_back(it->first.first,
                                 CountedSummary(it->second.leftOut, it->second.latest));
        it = s.counted.erase(it);
    }
    if (counted.empty())
        return;
    // A line written ends the run before it.
    EndRun(s, out);
    out.insert(out.end(), counted.begin(), counted.end());
}

// Under the lock: `text` is written to the output; it is the last line now.
void Written(LogState& s, LogLevel level, std::string_view text, double now, Pending& out) {
    EndRun(s, out);
    s.run = Run{true, level, std::string(text), now, 0};
}

// Logs one line: to the sinks of every line as it is, to the output as `decide` says, after
// the summaries it collected.
template <typename Decide>
void Record(LogLevel level, std::string_view text, Decide decide) {
    auto& s = State();
    Pending summaries;
    bool write = true;
    {
        std::lock_guard lock(s.mutex);
        const double now = Now(s);
        Sweep(s, now, false, summaries);
        write = decide(s, now, summaries);
    }
    Emit(Log::Stream::Every, level, text);
    for (const auto& [l, t] : summaries)
        Emit(Log::Stream::Output, l, t);
    if (write)
        Emit(Log::Stream::Output, level, text);
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    Record(level, text, [&](LogState& s, double now, Pending& summaries) {
        if (s.run.any && s.run.level == level && s.run.text == text) {
            ++s.run.leftOut;  // within the interval: the sweep ended it otherwise
            return false;
        }
        Written(s, level, text, now, summaries);
        return true;
    });
}

void Log::WriteCounted(LogLevel level, std::string_view kind, std::string_view text) {
    Record(level, text, [&](LogState& s, double now, Pending& summaries) {
        const auto key = std::make_pair(level, std::string(kind));
        if (auto it = s.counted.find(key); it != s.counted.end()) {
            ++it->second.leftOut;  // within the interval: the sweep ended it otherwise
            it->second.latest = std::string(text);
            return false;
        }
        if (s.counted.size() < kMaxCountedKinds)
            s.counted.emplace(key, Counted{now, 0, {}});
        Written(s, level, text, now, summaries);
        return true;
    });
}

void Log::SetClock(std::function<double()> now) {
    FlushRepeats();
    std::lock_guard lock(State().mutex);
    State().clock = std::move(now);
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
