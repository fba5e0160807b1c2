/*
 * Supplies the parts of a picture question that are its own, namely the content rows, the list
 * inside the holder and the way a question is drawn, and leaves the course of the activity to
 * QuestionWalk. Start and CheckAnswer pass straight on to it.
 */
#include "activities/multiple_choice/mc_one_image_two_choices_gm.h"

#include "activities/multiple_choice/question_walk.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace talvo {

void MCOneImageTwoChoicesGM::Start() {
    QuestionWalk<MCOneImageTwoChoicesGM>::Start(*this, &Holder::mC_1_Image_2_ChoicesHolder);
}

namespace {

using Row = SelectionRow<MCOneImageTwoChoicesGM>;

const Row kSelection[] = {
    {ActivityCategory::Math, 44, "math_44", &MCOneImageTwoChoicesGM::math_44, HolderAt::RepeatCounter,
     InstructionHandOver::Yes},
    {ActivityCategory::Math, kAnyFlowIndex, "math_2", &MCOneImageTwoChoicesGM::math_2,
     HolderAt::RepeatCounter, InstructionHandOver::No},
};

}  // namespace

std::span<const Row> MCOneImageTwoChoicesGM::Selection() {
    return kSelection;
}

void MCOneImageTwoChoicesGM::ShowQuestion(const Question& q, const std::string& scene) {
    // Keeps a pointer, not a copy, so the question must outlive its time on the screen.
    currentQuestion = &q;
    if (question) question->text = q.question;
    MultipleChoiceButtons::ShowQuestionPicture(*this, scene, currentQuestionIndex, q.objects,
                                               questionImage.get());
}

void MCOneImageTwoChoicesGM::CheckAnswer(std::string buttonValue, const AudioClip* audioClip) {
    QuestionWalk<MCOneImageTwoChoicesGM>::CheckAnswer(*this, buttonValue, audioClip);
}

}  // namespace talvo
