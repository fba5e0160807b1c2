/*
 * Gives the shared QuestionWalk template what it needs to run the two-button questionnaire: this
 * object, the Holder member to use, a table of content lists and a way to show a question. Start
 * and CheckAnswer hold no logic of their own and hand straight over to the walk.
 */
#include "activities/multiple_choice/questionnaire_two_choices_gm.h"

#include "activities/multiple_choice/question_walk.h"
#include "platform/ui/text.h"

namespace talvo {

void QuestionnaireTwoChoicesGM::Start() {
    QuestionWalk<QuestionnaireTwoChoicesGM>::Start(*this, &Holder::mCQuestionnaire_2_ChoicesHolder);
}

namespace {

using Row = SelectionRow<QuestionnaireTwoChoicesGM>;

// Science 63 has a list to itself, and any other science flow, such as 54, is left to the
// science_3 row. Keep each kAnyFlowIndex row last in its category, so that a first-match search
// cannot stop there too early.
const Row kSelection[] = {
    {ActivityCategory::Science, 63, "science_63", &QuestionnaireTwoChoicesGM::science_63,
     HolderAt::RepeatCounter, InstructionHandOver::No},
    {ActivityCategory::Science, kAnyFlowIndex, "science_3", &QuestionnaireTwoChoicesGM::science_3,
     HolderAt::RepeatCounter, InstructionHandOver::No},
    // One English list; only its own flow hands the instruction over.
    {ActivityCategory::English, 54, "english_54", &QuestionnaireTwoChoicesGM::english_54,
     HolderAt::RepeatCounter, InstructionHandOver::Yes},
    {ActivityCategory::English, kAnyFlowIndex, "english_54", &QuestionnaireTwoChoicesGM::english_54,
     HolderAt::RepeatCounter, InstructionHandOver::No},
};

}  // namespace

std::span<const Row> QuestionnaireTwoChoicesGM::Selection() {
    return kSelection;
}

void QuestionnaireTwoChoicesGM::ShowQuestion(const Question& q, const std::string& scene) {
    (void)scene;  // its labels name no scene
    // A label that is not set is skipped without a message.
    if (instruction) instruction->text = q.instructions;
    if (question) question->text = q.question;
}

void QuestionnaireTwoChoicesGM::CheckAnswer(std::string buttonValue, const AudioClip* audioClip) {
    QuestionWalk<QuestionnaireTwoChoicesGM>::CheckAnswer(*this, buttonValue, audioClip);
}

}  // namespace talvo
