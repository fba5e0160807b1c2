#include "activities/kit/comparison_words.h"

namespace talvo {

std::string ComparisonWords::AnswerOf(const std::string& shown) {
    if (shown == "<") return "lessThan";
    if (shown == ">") return "greaterThan";
    return shown;
}

}  // namespace talvo
