/*
 * Checks the content records of the drag activities and reports what an author should mend. Each
 * Rules function reads one record and writes its findings to the RuleReport under the path of the
 * field concerned. In the basket and sequencing sets, a set with nothing playable is an error,
 * while a stray answer or choice is only a warning. The two kinds of basket share one answer
 * check, a template over their type of thing.
 */
#include "activities/drag_drop/drag_drop.h"

#include <algorithm>

namespace talvo {

namespace {

// Every answer of a basket set names one of its things (compared lower-case without spaces).
// An answer no thing gives only shortens the set; a set where no thing belongs can't be played.
template <class Thing>
void AnswersNameThings(const std::vector<std::string>& answers, const std::vector<const Thing*>& things,
                       RuleReport& report) {
    // Indexes are gathered before anything is reported, because the severity depends on whether
    // every answer failed or just some.
    std::vector<std::size_t> unnamed;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        bool found = false;
        // Null things and things without a name can't match, and only a thing's first name counts.
        for (const Thing* thing : things)
            if (thing && !thing->objectName.empty() &&
                report.Answers(thing->objectName[0], answers[i], RuleReport::AnswerRule::Normalised))
                found = true;
        if (!found) unnamed.push_back(i);
    }
    // Also true for an empty list, as 0 equals 0. Three answers that all fail give this one error
    // and no warnings; if only the second fails, the loop below warns at "/answers/1".
    if (unnamed.size() == answers.size())
        return report.Error(
            "/answers", "at least one answer that names a thing to drag (the things that belong)",
            answers.empty() ? "an empty list"
                            : "none of its " + std::to_string(answers.size()) +
                                  " (nothing belongs in the basket: the set can't be played)");
    for (std::size_t i : unnamed)
        report.Warning("/answers/" + std::to_string(i), "the first name of one of the things to drag",
                       report.Quote(answers[i]));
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
    const auto& choices = seq.choicesToOrganize;
    // A step no choice fills only shortens the sequence; with none filled there is nothing to do.
    bool anyFilled = false;
    // Steps and choices are compared exactly, unlike basket answers: "Wake up" does not fill "wake
    // up". With no steps the loop never runs, and the error below follows.
    for (const std::string& step : steps)
        anyFilled = anyFilled || std::find(choices.begin(), choices.end(), step) != choices.end();
    if (!anyFilled)
        report.Error("/organizedSteps", "at least one step that a choice of choicesToOrganize fills",
                     steps.empty() ? "an empty list" : "none (the sequence can't be played)");
    // Looks the other way, for choices that belong to no step. With steps A and B and choices A
    // and X, X is warned about at index 1, and the unfilled B goes unreported. This also runs
    // after the error above, when every choice gets its warning.
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (std::find(steps.begin(), steps.end(), choices[i]) == steps.end())
            report.Warning("/choicesToOrganize/" + std::to_string(i), "one of the organizedSteps",
                           report.Quote(choices[i]));
}

// The two lists are measured separately and only by length, so a null entry still counts towards
// the 8. Nothing here is an error.
void ScriptableMoonPhases::Rules(const ScriptableMoonPhases& moon, RuleReport& report) {
    if (moon.PhasesOfTheMoon.size() != 8)
        report.Warning("/PhasesOfTheMoon", "exactly 8 phases", std::to_string(moon.PhasesOfTheMoon.size()));
    if (moon.PhasesOfTheMoonInfo.size() != 8)
        report.Warning("/PhasesOfTheMoonInfo", "exactly 8 phases",
                       std::to_string(moon.PhasesOfTheMoonInfo.size()));
    // 0 passes because it asks for a random draw; -1 and 8 are warned about. The top value of 7
    // leaves one of the eight phases without a clue.
    if (moon.clues < 0 || moon.clues > 7)
        report.Warning("/clues", "0 (2 or 3 drawn on each visit) or 1 to 7 clues",
                       std::to_string(moon.clues));
}

}  // namespace talvo
