#pragma once

#include <string>

namespace talvo {

/// How the multiple-choice family compares a pressed answer with the question's answer:
/// lower-case, then drop every plain space (U+0020). Tabs and other white space stay, so
/// "Big\tDog" is not "bigdog".
class AnswerNormaliser {
  public:
    /// The text in lower case with every U+0020 removed (ASCII letters only are folded).
    static std::string Normalise(const std::string& text);
    /// True when both normalised forms are equal and the answer is not empty: a question
    /// authored without an answer can never be answered right.
    static bool Matches(const std::string& pressed, const std::string& answer);
};

}  // namespace talvo
