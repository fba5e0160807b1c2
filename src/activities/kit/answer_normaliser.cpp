#include "activities/kit/answer_normaliser.h"

namespace talvo {

std::string AnswerNormaliser::Normalise(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == ' ') continue;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        out.push_back(c);
    }
    return out;
}

bool AnswerNormaliser::Matches(const std::string& pressed, const std::string& answer) {
    std::string wanted = Normalise(answer);
    if (wanted.empty()) return false;
    return Normalise(pressed) == wanted;
}

}  // namespace talvo
