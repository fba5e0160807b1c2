#pragma once

#include <string>

namespace talvo {

/// Unicode case folding for comparing what a learner typed or pressed with what was authored or
/// typed before ("ÉCOLE" is "école", "Straße" is "strasse"). It folds only: what else a rule
/// ignores (spaces inside an answer, blanks around a name) is that rule's own.
class CaseFolding {
  public:
    /// The text case-folded and composed (an "e" with a combining accent is "é"). Text that is
    /// no valid UTF-8 has its ASCII letters folded only.
    static std::string Fold(const std::string& text);
};

}  // namespace talvo
