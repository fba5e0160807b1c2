/*
 * Runs the four-button questionnaire by forwarding Start and CheckAnswer to QuestionWalk, which
 * calls back for the content rows and the question's labels. Start has to come first, since it
 * ties the buttons to this manager.
 */
#include "activities/multiple_choice/questionnaire_four_choices_gm.h"

#include "activities/multiple_choice/question_walk.h"
#include "platform/ui/text.h"

namespace talvo {

void QuestionnaireFourChoicesGM::Start() {
    QuestionWalk<QuestionnaireFourChoicesGM>::Start(*this, &Holder::mCQuestionnaire_3_ChoicesHolder);
}

namespace {

using Row = SelectionRow<QuestionnaireFourChoicesGM>;

// Both rows read the same list at the repeat counter; they differ only in flow index and
// instruction hand-over.
const Row kSelection[] = {
    // One list; only its own flow hands the instruction over.
    {ActivityCategory::English, 54, "english_54", &QuestionnaireFourChoicesGM::english_54,
     HolderAt::RepeatCounter, InstructionHandOver::Yes},
    {ActivityCategory::English, kAnyFlowIndex, "english_54", &QuestionnaireFourChoicesGM::english_54,
     HolderAt::RepeatCounter, InstructionHandOver::No},
};

}  // namespace

// The span views a static array, so it stays valid after the call.
std::span<const Row> QuestionnaireFourChoicesGM::Selection() {
    return kSelection;
}

void QuestionnaireFourChoicesGM::ShowQuestion(const Question& q, const std::string& scene) {
    (void)scene;  // its labels name no scene
    // Either label may be left unset and is then skipped.
    if (instruction) instruction->text = q.instructions;
    if (question) question->text = q.question;
}

void QuestionnaireFourChoicesGM::CheckAnswer(std::string buttonValue, const AudioClip* audioClip) {
    QuestionWalk<QuestionnaireFourChoicesGM>::CheckAnswer(*this, buttonValue, audioClip);
}

}  // namespace talvo
