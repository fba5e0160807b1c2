/*
 * Connects the picture-answer variant to QuestionWalk: it names the holder's question list, offers
 * one content list and puts a question's text and picture on screen. Presses go straight to the
 * walk.
 */
#include "activities/multiple_choice/mc_1_image_3_image_choices_gm.h"

#include "activities/multiple_choice/question_walk.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace talvo {

void MC1Image3ImageChoicesGM::Start() {
    QuestionWalk<MC1Image3ImageChoicesGM>::Start(*this, &Holder::mC_1_Image_3_ChoicesHolder);
}

namespace {

using Row = SelectionRow<MC1Image3ImageChoicesGM>;

// Any Math flow, 7 as much as 44, plays from math_2. No other category has a row.
const Row kSelection[] = {
    {ActivityCategory::Math, kAnyFlowIndex, "math_2", &MC1Image3ImageChoicesGM::math_2,
     HolderAt::RepeatCounter, InstructionHandOver::No},
};

}  // namespace

std::span<const Row> MC1Image3ImageChoicesGM::Selection() {
    return kSelection;
}

std::vector<NamedTable> MC1Image3ImageChoicesGM::Tables() {
    return {FourChoiceRule::Describe()};
}

void MC1Image3ImageChoicesGM::ShowQuestion(const Question& q, const std::string& scene) {
    if (mcQuestion) mcQuestion->text = q.question;
    MultipleChoiceButtons::ShowQuestionPicture(*this, scene, currentQuestionIndex, q.objects, mcImage.get());
}

// The value is the choice's text even though the button shows a picture, so judging needs no
// picture data.
void MC1Image3ImageChoicesGM::CheckAnswer(std::string buttonValue, const AudioClip* audioClip) {
    QuestionWalk<MC1Image3ImageChoicesGM>::CheckAnswer(*this, buttonValue, audioClip);
}

}  // namespace talvo
