#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The one logger of the game. Its output goes to standard error and to the output sinks; there
// a line that repeats the one just written (same level and text) within kRepeatInterval
// seconds of it is not written again: when another line comes, the interval is over or the
// log closes, the count of those left out follows as "(repeated N more times) <text>", so a
// flood costs two lines an interval and the order of the lines stays as it was. Lines of one
// kind that differ in their details (one per connection) are written with WriteCounted: the
// first of an interval, then "(N more like this within 5 s, the latest:) <text>". Sinks of
// every line (test captures) see each line as it was logged.
class Log {
public:
    static constexpr double kRepeatInterval = 5.0;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <typename... A>
    static void InfoFormat(fmt::format_string<A...> format, A&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<A>(args)...));
    }
    template <typename... A>
    static void WarningFormat(fmt::format_string<A...> format, A&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<A>(args)...));
    }
    template <typename... A>
    static void ErrorFormat(fmt::format_string<A...> format, A&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<A>(args)...));
    }

    static void Write(LogLevel level, std::string_view text);
    // A line of `kind` (say "Connection lost: closed by the peer"), summarised per interval.
    static void WriteCounted(LogLevel level, std::string_view kind, std::string_view text);

    // Lines below this level are not written to standard error (captures still see them).
    static void SetConsoleLevel(LogLevel level);
    static void SetConsoleEnabled(bool enabled);

    enum class Stream { Every, Output };
    using Sink = std::function<void(const LogLine&)>;
    static int AddSink(Sink sink, Stream stream = Stream::Output);
    static void RemoveSink(int id);

    // The clock of the repeat intervals, in seconds (the engine sets its own); empty: the
    // system's steady clock.
    static void SetClock(std::function<double()> now);
    // Writes the counts still left out, as at the end of their interval (before a sink closes).
    static void FlushRepeats();
};

// Records every line logged while it lives (or the output, repeats summarised); tests read it.
class LogCapture {
public:
    explicit LogCapture(Log::Stream stream = Log::Stream::Every);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    int sink_;
};

}  // namespace Engine
