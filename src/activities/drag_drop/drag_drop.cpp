#include "activities/drag_drop/drag_drop.h"

#include <algorithm>

namespace talvo {

namespace {

// Every answer of a basket set names one of its things (compared lower-case without spaces).
template <class Thing>
void AnswersNameThings(const std::vector<std::string>& answers, const std::vector<const Thing*>& things,
                       RuleReport& report) {
    for (std::size_t i = 0; i < answers.size(); ++i) {
        bool found = false;
        for (const Thing* thing : things)
            if (thing && !thing->objectName.empty() &&
                report.Answers(thing->objectName[0], answers[i], RuleReport::AnswerRule::Normalised))
                found = true;
        if (!found)
            report.Warning("/answers/" + std::to_string(i), "the first name of one of the things to drag",
                           report.Quote(answers[i]));
    }
}

}  // namespace

void ScriptableDragToTheBasketChoices::Rules(const ScriptableDragToTheBasketChoices& basket,
                                             RuleReport& report) {
    AnswersNameThings(basket.answers, basket.scriptableImageAssets, report);
    if (!basket.questionClip) report.Warning("/questionClip", "the question's spoken clip", "null");
    report.Offers("scriptableImageAssets", basket.scriptableImageAssets.size());
}

void ScriptableDragTheWordsToBasketChoices::Rules(const ScriptableDragTheWordsToBasketChoices& words,
                                                  RuleReport& report) {
    AnswersNameThings(words.answers, words.choices, report);
    report.NeedFirst(words.questionClip, "questionClip", "the question's clip (readers use the first)");
    report.Offers("choices", words.choices.size());
}

void ScriptableDragTheWordsToBasketChoicesHolder::Rules(
    const ScriptableDragTheWordsToBasketChoicesHolder& holder, RuleReport& report) {
    report.NeedFirst(holder.dragTheWordsHolder, "dragTheWordsHolder", "at least one set of words");
}

void ScriptableSequencingEvents::Rules(const ScriptableSequencingEvents& seq, RuleReport& report) {
    const auto& steps = seq.organizedSteps;
    for (std::size_t i = 0; i < seq.choicesToOrganize.size(); ++i)
        if (std::find(steps.begin(), steps.end(), seq.choicesToOrganize[i]) == steps.end())
            report.Warning("/choicesToOrganize/" + std::to_string(i), "one of the organizedSteps",
                           report.Quote(seq.choicesToOrganize[i]));
}

void ScriptableMoonPhases::Rules(const ScriptableMoonPhases& moon, RuleReport& report) {
    if (moon.PhasesOfTheMoon.size() != 8)
        report.Warning("/PhasesOfTheMoon", "exactly 8 phases", std::to_string(moon.PhasesOfTheMoon.size()));
    if (moon.PhasesOfTheMoonInfo.size() != 8)
        report.Warning("/PhasesOfTheMoonInfo", "exactly 8 phases",
                       std::to_string(moon.PhasesOfTheMoonInfo.size()));
}

}  // namespace talvo
