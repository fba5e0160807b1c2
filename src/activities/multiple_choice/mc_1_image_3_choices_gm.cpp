/*
 * Supplies the content table and the question display for one picture with three answers, and
 * leaves the sequence to QuestionWalk. Start tells the walk which holder field contains the
 * questions, and button presses are forwarded to it with their answer text and clip.
 */
#include "activities/multiple_choice/mc_1_image_3_choices_gm.h"

#include "activities/multiple_choice/question_walk.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace talvo {

void MC1Image3ChoicesGM::Start() {
    QuestionWalk<MC1Image3ChoicesGM>::Start(*this, &Holder::mC_1_Image_3_ChoicesHolder);
}

namespace {

using Row = SelectionRow<MC1Image3ChoicesGM>;

// Math at flow 44 takes math_44 and at flow 23 math_2; any other Math flow, say 10, takes math_14.
// Keep the named flows above the any-flow row, which also covers them.
const Row kSelection[] = {
    // Every appearance in flow 44 plays the first holder.
    {ActivityCategory::Math, 44, "math_44", &MC1Image3ChoicesGM::math_44, HolderAt::First,
     InstructionHandOver::No},
    // Flow 23 is served by the list named 2.
    {ActivityCategory::Math, 23, "math_2", &MC1Image3ChoicesGM::math_2, HolderAt::RepeatCounter,
     InstructionHandOver::No},
    {ActivityCategory::Math, kAnyFlowIndex, "math_14", &MC1Image3ChoicesGM::math_14, HolderAt::RepeatCounter,
     InstructionHandOver::No},
    {ActivityCategory::English, kAnyFlowIndex, "eng_1", &MC1Image3ChoicesGM::eng_1, HolderAt::RepeatCounter,
     InstructionHandOver::No},
};

}  // namespace

std::span<const Row> MC1Image3ChoicesGM::Selection() {
    return kSelection;
}

std::vector<NamedTable> MC1Image3ChoicesGM::Tables() {
    return {FourChoiceRule::Describe()};
}

// Text and pictures both come from q, so currentQuestionIndex has to refer to that same question
// when this runs.
void MC1Image3ChoicesGM::ShowQuestion(const Question& q, const std::string& scene) {
    if (mcQuestion) mcQuestion->text = q.question;
    MultipleChoiceButtons::ShowQuestionPicture(*this, scene, currentQuestionIndex, q.objects, mcImage.get());
}

void MC1Image3ChoicesGM::CheckAnswer(std::string buttonValue, const AudioClip* audioClip) {
    QuestionWalk<MC1Image3ChoicesGM>::CheckAnswer(*this, buttonValue, audioClip);
}

}  // namespace talvo
