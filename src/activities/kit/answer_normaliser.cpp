/*
 * Compares answers by their folded, space-free forms, normalising both sides itself.
 */
#include "activities/kit/answer_normaliser.h"

#include "activities/kit/case_folding.h"

namespace talvo {

std::string AnswerNormaliser::Normalise(const std::string& text) {
    std::string folded = CaseFolding::Fold(text);
    std::string out;
    out.reserve(folded.size());
    // Bytes of a multi-byte UTF-8 character are all above 0x7F, so this test cannot split one.
    for (char c : folded)
        if (c != ' ') out.push_back(c);
    return out;
}

bool AnswerNormaliser::Matches(const std::string& pressed, const std::string& answer) {
    std::string wanted = Normalise(answer);
    if (wanted.empty()) return false;
    return Normalise(pressed) == wanted;
}

}  // namespace talvo
