#pragma once

#include <string>

namespace talvo {

/// How the multiple-choice family compares a pressed answer with the question's answer:
/// lower-case (Unicode case folding, so "ÉCOLE" is "école"), then drop every plain space
/// (U+0020). Tabs and other white space stay, so "Big\tDog" is not "bigdog".
class AnswerNormaliser {
  public:
    /// The text case-folded (and composed, so "e" with a combining accent is "é") with every
    /// U+0020 removed. Text that is no valid UTF-8 has its ASCII letters folded only.
    static std::string Normalise(const std::string& text);
    /// True when both normalised forms are equal and the answer is not empty: a question
    /// authored without an answer can never be answered right.
    static bool Matches(const std::string& pressed, const std::string& answer);
};

}  // namespace talvo
