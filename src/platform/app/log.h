#pragma once

#include <functional>
#include <string>
#include <vector>

namespace talvo {

enum class LogLevel { Info, Warning, Error };

/// Which lines reach the terminal: by default only what a user must hear of (warnings and
/// errors); `--log` asks for every line, the content's info lines too.
enum class LogVerbosity { WarningsAndErrors, Everything };

struct LogLine {
    LogLevel level;
    std::string text;
};

/// The run's log: info, warning and error lines, handed to every sink in order.
class Log {
  public:
    using Sink = std::function<void(const LogLine&)>;

    void Info(const std::string& text) { Write({LogLevel::Info, text}); }
    void Warning(const std::string& text) { Write({LogLevel::Warning, text}); }
    void Error(const std::string& text) { Write({LogLevel::Error, text}); }
    void Write(const LogLine& line);

    /// Adds a sink; returns its id for RemoveSink.
    int AddSink(Sink sink);
    void RemoveSink(int id);

    /// A sink that prints "[info] ..." / "[warning] ..." / "[error] ..." lines to standard
    /// error, as many as `verbosity` lets through.
    static Sink Terminal(LogVerbosity verbosity = LogVerbosity::WarningsAndErrors);

  private:
    struct Entry {
        int id;
        Sink sink;
    };
    std::vector<Entry> sinks_;
    int nextId_ = 1;
};

/// Keeps every line written while it lives (tests and learner scripts read them).
class LogCapture {
  public:
    explicit LogCapture(Log& log);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    /// Whether a line with exactly this text (of the given level, or any) was written.
    bool Has(const std::string& text) const;
    bool HasError(const std::string& text) const;
    bool HasWarning(const std::string& text) const;
    int Count(const std::string& text) const;
    void Clear() { lines_.clear(); }

  private:
    bool HasAt(LogLevel level, const std::string& text) const;

    Log& log_;
    int sinkId_;
    std::vector<LogLine> lines_;
};

}  // namespace talvo
