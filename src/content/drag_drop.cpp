/*
 * Authoring rules for three record types, which check that a record's lists agree with each other
 * or have the expected length. Each mismatch is a warning at the path of the list or entry
 * concerned.
 */
#include "content/drag_drop.h"

#include <algorithm>

namespace talvo {

void ScriptableDragToTheBasketChoices::Rules(const ScriptableDragToTheBasketChoices& basket,
                                             RuleReport& report) {
    // Only a thing's first name counts. Null things and things without names are skipped, so a
    // basket with no usable thing gets a warning for each answer.
    for (std::size_t i = 0; i < basket.answers.size(); ++i) {
        bool found = false;
        for (const ScriptableImageAssets* thing : basket.scriptableImageAssets)
            if (thing && !thing->objectName.empty() &&
                report.Answers(thing->objectName[0], basket.answers[i], RuleReport::AnswerRule::Normalised))
                found = true;
        if (!found)
            report.Warning("/answers/" + std::to_string(i), "the first name of one of the things to drag",
                           report.Quote(basket.answers[i]));
    }
}

void ScriptableSequencingEvents::Rules(const ScriptableSequencingEvents& seq, RuleReport& report) {
    const auto& steps = seq.organizedSteps;
    // Checked one way only: choices ["a", "b"] with steps ["a"] warn at /choicesToOrganize/1,
    // while a step missing from the choices raises nothing.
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
