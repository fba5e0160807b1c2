#pragma once

#include <string>

#include <toml++/toml.h>

#include "lessons/lesson_error.h"

namespace talvo {

/// The lesson file's name as messages give it.
struct LessonSource {
    std::string file;

    [[noreturn]] void Fail(const toml::source_region& at, const std::string& message) const {
        throw LessonError(file, static_cast<int>(at.begin.line), static_cast<int>(at.begin.column), message);
    }
};

}  // namespace talvo
