#pragma once

#include <string>

namespace talvo {

/// The comparison buttons show "<" and ">" and answer with the words, which is what authors
/// write as the answer.
class ComparisonWords {
  public:
    /// "lessThan" for "<", "greaterThan" for ">", anything else unchanged.
    static std::string AnswerOf(const std::string& shown);
};

}  // namespace talvo
