#include "activities/multiple_choice/multiple_choice.h"

namespace talvo {

namespace {

using AnswerRule = RuleReport::AnswerRule;

/// The answer must be what one of the choices' buttons gives; every choice takes a button.
void CheckChoices(const std::string& answer, const std::vector<const ScriptableMCChoice*>& choices,
                  AnswerRule rule, RuleReport& report) {
    report.Offers("scriptableMCChoice", choices.size());
    // Without a button that gives the answer the question can never be finished: an error.
    if (choices.empty()) {
        report.Error("/scriptableMCChoice", "at least one choice", "an empty list");
        return;
    }
    for (const ScriptableMCChoice* choice : choices)
        if (choice && !choice->item.empty() && report.Answers(choice->item[0], answer, rule)) return;
    report.Error("/answer", "the first item of one of the choices (lower-case, spaces ignored)",
                 report.Quote(answer) + " (no choice gives it: the question can never be finished)");
}

// The welcome panel and the replay button speak the question; a learner who cannot read needs it.
void NeedQuestionVoice(const std::vector<const AudioClip*>& questionVO, RuleReport& report) {
    report.NeedFirst(questionVO, "questionVO", "the question's spoken clip (the first is played)");
}

void CheckPictureQuestion(const OneImageQuestion& q, AnswerRule rule, RuleReport& report) {
    CheckChoices(q.answer, q.scriptableMCChoice, rule, report);
    NeedQuestionVoice(q.questionVO, report);
    report.NeedFirst(q.objects, "objects", "the question's picture (the first is shown)");
}

}  // namespace

void ScriptableMCChoice::Rules(const ScriptableMCChoice& choice, RuleReport& report) {
    report.NeedFirst(choice.item, "item", "the choice's text (the first item)");
    report.NeedFirst(choice.voiceOver, "voiceOver",
                     "the choice's spoken clip (the first is played on a press)");
}

void QuestionnaireQuestion::Rules(const QuestionnaireQuestion& q, RuleReport& report) {
    CheckChoices(q.answer, q.scriptableMCChoice, AnswerRule::Normalised, report);
    NeedQuestionVoice(q.questionVO, report);
}

void OneImageQuestion::Rules(const OneImageQuestion& q, RuleReport& report) {
    CheckPictureQuestion(q, AnswerRule::Normalised, report);
}

void ScriptableMCOneImageTwoChoices::Rules(const ScriptableMCOneImageTwoChoices& q, RuleReport& report) {
    // The comparison buttons show "<" and ">" and answer with the words.
    CheckPictureQuestion(q, AnswerRule::NormalisedComparisonWords, report);
}

void ScriptableMCThreeImageChoices::Rules(const ScriptableMCThreeImageChoices& q, RuleReport& report) {
    report.Offers("scriptableMCChoice", q.scriptableMCChoice.size());
    NeedQuestionVoice(q.questionVO, report);
}

void TableRow::Rules(const TableRow& row, RuleReport& report) {
    if (row.rowNumber < 0) report.Warning("/rowNumber", "a count from 0", std::to_string(row.rowNumber));
}

void ScriptableMCOneQuestionThreeImages::Rules(const ScriptableMCOneQuestionThreeImages& q,
                                               RuleReport& report) {
    report.Offers("choices", q.choices.size());
    NeedQuestionVoice(q.questionVO, report);
    // A tapped picture waits for its clip's length before the next question.
    for (std::size_t i = 0; i < q.choices.size(); ++i)
        if (q.choices[i] && q.choices[i]->voiceOver.empty())
            report.Warning("/choices/" + std::to_string(i), "a picture whose voiceOver speaks its name",
                           report.Quote(q.choices[i]->id) + " with an empty voiceOver");
    for (const ScriptableImageAssets* c : q.choices)
        if (c && !c->objectName.empty() && report.Answers(c->objectName[0], q.answer, AnswerRule::Exact))
            return;
    report.Error("/answer", "the first name of one of the choices (exactly)",
                 report.Quote(q.answer) + " (no picture gives it: the question can never be finished)");
}

}  // namespace talvo
