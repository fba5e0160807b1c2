#pragma once

#include <string>

namespace talvo {

/// What a program started from a test printed and how it ended.
struct ProgramOutcome {
    int code = -1;       // its exit code; -1 when it could not start or did not exit normally
    std::string output;  // standard output and error together

    /// Runs `command` through the shell, its error stream joined to its output, and waits.
    static ProgramOutcome Run(const std::string& command);
};

}  // namespace talvo
