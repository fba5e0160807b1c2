#pragma once

#include <string>
#include <utility>
#include <vector>

namespace talvo {

/// The comparison buttons show "<" and ">" and answer with the words, which is what authors
/// write as the answer.
class ComparisonWords {
  public:
    /// "lessThan" for "<", "greaterThan" for ">", anything else unchanged.
    static std::string AnswerOf(const std::string& shown);
    /// Every shown symbol with the word it answers (for `talvo schema`).
    static const std::vector<std::pair<std::string, std::string>>& Words();
};

}  // namespace talvo
