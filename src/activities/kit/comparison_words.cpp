/*
 * Maps the comparison symbols to their answer words through one table, which AnswerOf searches in
 * order.
 */
#include "activities/kit/comparison_words.h"

namespace talvo {

const std::vector<std::pair<std::string, std::string>>& ComparisonWords::Words() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::pair<std::string, std::string>> words = {{"<", "lessThan"},
                                                                           {">", "greaterThan"}};
    return words;
}

std::string ComparisonWords::AnswerOf(const std::string& shown) {
    for (const auto& [symbol, word] : Words())
        if (shown == symbol) return word;
    return shown;
}

}  // namespace talvo
