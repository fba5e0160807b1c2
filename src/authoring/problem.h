#pragma once

#include <string>

namespace talvo {

enum class Severity { Error, Warning };

/// One thing wrong with a pack: where (pack-relative file and JSON pointer, or "line L,
/// column C" for text that is no JSON), what was expected there and what was found.
struct Problem {
    Severity severity = Severity::Error;
    std::string file;
    std::string where;
    std::string expected;
    std::string found;

    /// "FILE: WHERE: error: expected X, found Y".
    std::string Text() const;
};

}  // namespace talvo
