#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "lessons/lesson_output.h"

namespace talvo {

/// Reads one lesson file (TOML) and builds, in memory, the records and the flow it stands for.
/// Pictures and recorded clips are looked up in the pack. Every mistake throws a LessonError
/// naming the file, line and column.
class LessonBuilder {
  public:
    static LessonOutput Build(const std::filesystem::path& lessonFile, const std::filesystem::path& pack);
    static LessonOutput BuildText(const std::string& text, const std::string& fileName,
                                  const std::filesystem::path& pack);

    /// The kind names a lesson's activity may have, in the documented order.
    static std::vector<std::string> KindNames();
    /// The scene a kind plays in.
    static std::string SceneOf(const std::string& kind);
};

}  // namespace talvo
