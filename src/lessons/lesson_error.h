#pragma once

#include <stdexcept>
#include <string>

namespace talvo {

/// A mistake in a lesson file, at its line and column ("lesson.toml:4:7: expected ..., found ...").
class LessonError : public std::runtime_error {
  public:
    LessonError(const std::string& file, int line, int column, const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
                             message),
          file_(file),
          line_(line),
          column_(column) {}

    const std::string& file() const { return file_; }
    int line() const { return line_; }
    int column() const { return column_; }

  private:
    std::string file_;
    int line_;
    int column_;
};

}  // namespace talvo
