/*
 * Passes log lines to the registered sinks in the order they were added. AddSink hands out the id
 * that RemoveSink later takes. LogCapture is itself a sink from construction to destruction, so
 * the Log it watches must outlive it.
 */
#include "platform/app/log.h"

#include <algorithm>
#include <cstdio>

namespace talvo {

void Log::Write(const LogLine& line) {
    // A sink may add or remove sinks while it runs: walk a copy.
    auto sinks = sinks_;
    for (auto& entry : sinks) entry.sink(line);
}

int Log::AddSink(Sink sink) {
    sinks_.push_back({nextId_, std::move(sink)});
    // Ids count up from 1 and are not handed out again, so removing a stale id does nothing.
    return nextId_++;
}

void Log::RemoveSink(int id) {
    std::erase_if(sinks_, [id](const Entry& e) { return e.id == id; });
}

Log::Sink Log::Terminal() {
    return [](const LogLine& line) {
        std::fprintf(stderr, "[%s] %s\n", line.level == LogLevel::Info ? "info" : "error", line.text.c_str());
    };
}

LogCapture::LogCapture(Log& log) : log_(log) {
    // The sink holds this object's address, which a copy would not share.
    sinkId_ = log_.AddSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    log_.RemoveSink(sinkId_);
}

bool LogCapture::Has(const std::string& text) const {
    return Count(text) > 0;
}

bool LogCapture::HasError(const std::string& text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.level == LogLevel::Error && l.text == text; });
}

int LogCapture::Count(const std::string& text) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace talvo
