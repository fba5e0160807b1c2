/*
 * Passes each log line to the registered sinks in the order they were added, and provides two of
 * them: a terminal printer and a capture that stores lines for later queries. Sinks are known by
 * the id AddSink returns, which RemoveSink needs.
 */
#include "platform/app/log.h"

#include <algorithm>
#include <cstdio>

namespace talvo {

void Log::Write(const LogLine& line) {
    // A sink may add or remove sinks while it runs: walk a copy.
    auto sinks = sinks_;
    // Because of the copy, a sink removed during this loop still gets the current line, and one
    // added gets the next.
    for (auto& entry : sinks) entry.sink(line);
}

int Log::AddSink(Sink sink) {
    sinks_.push_back({nextId_, std::move(sink)});
    return nextId_++;
}

void Log::RemoveSink(int id) {
    // An unknown id removes nothing.
    std::erase_if(sinks_, [id](const Entry& e) { return e.id == id; });
}

Log::Sink Log::Terminal(LogVerbosity verbosity) {
    return [verbosity](const LogLine& line) {
        // Only info lines are ever held back.
        if (line.level == LogLevel::Info && verbosity != LogVerbosity::Everything) return;
        const char* level = line.level == LogLevel::Info      ? "info"
                            : line.level == LogLevel::Warning ? "warning"
                                                              : "error";
        std::fprintf(stderr, "[%s] %s\n", level, line.text.c_str());
    };
}

LogCapture::LogCapture(Log& log) : log_(log) {
    // The sink holds this object's address, so the destructor must remove it, and the log must
    // outlive the capture.
    sinkId_ = log_.AddSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    log_.RemoveSink(sinkId_);
}

bool LogCapture::Has(const std::string& text) const {
    return Count(text) > 0;
}

bool LogCapture::HasError(const std::string& text) const {
    return HasAt(LogLevel::Error, text);
}

bool LogCapture::HasWarning(const std::string& text) const {
    return HasAt(LogLevel::Warning, text);
}

bool LogCapture::HasAt(LogLevel level, const std::string& text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.level == level && l.text == text; });
}

int LogCapture::Count(const std::string& text) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace talvo
