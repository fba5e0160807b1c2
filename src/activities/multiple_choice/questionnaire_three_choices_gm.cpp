/*
 * Ties the three-button questionnaire to the shared QuestionWalk template. Start and CheckAnswer
 * both pass this object on to it, and Start also says which member of a Holder to use. What stays
 * here is the table that pairs category and flow index with a content list, and ShowQuestion,
 * which the walk can reach as a friend class although it is private.
 */
#include "activities/multiple_choice/questionnaire_three_choices_gm.h"

#include "activities/multiple_choice/question_walk.h"
#include "platform/ui/text.h"

namespace talvo {

void QuestionnaireThreeChoicesGM::Start() {
    QuestionWalk<QuestionnaireThreeChoicesGM>::Start(*this, &Holder::mCQuestionnaire_3_ChoicesHolder);
}

namespace {

using Row = SelectionRow<QuestionnaireThreeChoicesGM>;

// The exact flow indexes of a category stand ahead of its kAnyFlowIndex row, so a search that
// takes the first match reaches them: English 64 gets english_64, while English 10 ends at
// english_44.
const Row kSelection[] = {
    {ActivityCategory::Science, 63, "science_63", &QuestionnaireThreeChoicesGM::science_63,
     HolderAt::RepeatCounter, InstructionHandOver::No},
    // Flow 54 is served by the list named 5.
    {ActivityCategory::Science, 54, "science_5", &QuestionnaireThreeChoicesGM::science_5,
     HolderAt::RepeatCounter, InstructionHandOver::No},
    {ActivityCategory::Science, kAnyFlowIndex, "science_3", &QuestionnaireThreeChoicesGM::science_3,
     HolderAt::RepeatCounter, InstructionHandOver::No},
    {ActivityCategory::English, 64, "english_64", &QuestionnaireThreeChoicesGM::english_64,
     HolderAt::RepeatCounter, InstructionHandOver::Yes},
    {ActivityCategory::English, 54, "english_54", &QuestionnaireThreeChoicesGM::english_54,
     HolderAt::RepeatCounter, InstructionHandOver::Yes},
    {ActivityCategory::English, kAnyFlowIndex, "english_44", &QuestionnaireThreeChoicesGM::english_44,
     HolderAt::RepeatCounter, InstructionHandOver::No},
};

}  // namespace

std::span<const Row> QuestionnaireThreeChoicesGM::Selection() {
    return kSelection;
}

void QuestionnaireThreeChoicesGM::ShowQuestion(const Question& q, const std::string& scene) {
    (void)scene;  // its labels name no scene
    // Both labels are optional; one that is not set is passed over.
    if (instruction) instruction->text = q.instructions;
    if (question) question->text = q.question;
}

void QuestionnaireThreeChoicesGM::CheckAnswer(std::string buttonValue, const AudioClip* audioClip) {
    QuestionWalk<QuestionnaireThreeChoicesGM>::CheckAnswer(*this, buttonValue, audioClip);
}

}  // namespace talvo
