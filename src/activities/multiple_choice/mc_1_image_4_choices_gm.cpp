/*
 * Binds the four-answer activity to QuestionWalk, which runs the questions while this code
 * provides the content rows and the question display. The questions are read from the same holder
 * field as in the three-answer activities.
 */
#include "activities/multiple_choice/mc_1_image_4_choices_gm.h"

#include "activities/multiple_choice/question_walk.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace talvo {

void MC1Image4ChoicesGM::Start() {
    QuestionWalk<MC1Image4ChoicesGM>::Start(*this, &Holder::mC_1_Image_3_ChoicesHolder);
}

namespace {

using Row = SelectionRow<MC1Image4ChoicesGM>;

// Both rows choose from math_44 by repeat counter: flow 44 hands the instruction over, flow 12
// would not. The any-flow row also covers 44, so the specific row has to stay first.
const Row kSelection[] = {
    // One list; only its own flow hands the instruction over.
    {ActivityCategory::Math, 44, "math_44", &MC1Image4ChoicesGM::math_44, HolderAt::RepeatCounter,
     InstructionHandOver::Yes},
    {ActivityCategory::Math, kAnyFlowIndex, "math_44", &MC1Image4ChoicesGM::math_44, HolderAt::RepeatCounter,
     InstructionHandOver::No},
};

}  // namespace

std::span<const Row> MC1Image4ChoicesGM::Selection() {
    return kSelection;
}

std::vector<NamedTable> MC1Image4ChoicesGM::Tables() {
    return {FourChoiceRule::Describe()};
}

void MC1Image4ChoicesGM::ShowQuestion(const Question& q, const std::string& scene) {
    // The text field is optional; the picture is still set without it.
    if (mcQuestion) mcQuestion->text = q.question;
    MultipleChoiceButtons::ShowQuestionPicture(*this, scene, currentQuestionIndex, q.objects, mcImage.get());
}

void MC1Image4ChoicesGM::CheckAnswer(std::string buttonValue, const AudioClip* audioClip) {
    QuestionWalk<MC1Image4ChoicesGM>::CheckAnswer(*this, buttonValue, audioClip);
}

}  // namespace talvo
