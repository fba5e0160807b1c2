/*
 * Checks the hooks through which a scripted player learns the wanted answer, the current step and
 * what a button would give. The types are registered once, then each hook is looked up by type
 * name and called on an object built without a scene, so it can rely on nothing but that object's
 * fields.
 */
#include <gtest/gtest.h>

#include "activities/multiple_choice/image_choice_handler.h"
#include "activities/multiple_choice/mcq_3_image_choices_gm.h"
#include "activities/multiple_choice/multiple_choice_button_handler.h"
#include "activities/multiple_choice/multiple_choice_types.h"
#include "activities/multiple_choice/questionnaire_three_choices_gm.h"
#include "platform/core/type_registry.h"

namespace talvo {
namespace {

TEST(MultipleChoicePlayHooks, ManagersAndButtonsTellAScriptedPlayerWhatToPress) {
    TypeRegistry types;
    RegisterMultipleChoiceTypes(types);
    // Managers report progress and buttons report a choice. A manager must therefore have the
    // first hook and lack the second, or a player would take it for something to press.
    for (const char* manager :
         {"QuestionnaireThreeChoicesGM", "QuestionnaireTwoChoicesGM", "QuestionnaireFourChoicesGM",
          "MC1Image3ChoicesGM", "MC1Image4ChoicesGM", "MC1Image3ImageChoicesGM", "MCOneImageTwoChoicesGM",
          "MC1Table3ChoicesGM", "MCQ3ImageChoicesGM"}) {
        ASSERT_NE(types.Find(manager), nullptr) << manager;
        EXPECT_NE(types.Find(manager)->progress, nullptr) << manager;
        EXPECT_EQ(types.Find(manager)->choice, nullptr) << manager;
    }
    QuestionnaireThreeChoicesGM gm;
    gm.answer = "Cat";
    gm.currentQuestionIndex = 2;
    // The hook is looked up by name, so the object passed in must be of that same type.
    PlayProgress progress = types.Find("QuestionnaireThreeChoicesGM")->progress(gm);
    EXPECT_EQ(progress.answer, "Cat");
    EXPECT_EQ(progress.step, 2);
    MCQ3ImageChoicesGM pictures;
    pictures.currentQuestion = 1;
    // This manager keeps its position in `currentQuestion`, not in `currentQuestionIndex`, and the
    // hook must map both to `step`.
    EXPECT_EQ(types.Find("MCQ3ImageChoicesGM")->progress(pictures).step, 1);

    MultipleChoiceButtonHandler button;
    button.currentScene = "MCOneImageTwoChoices";
    button.buttonAnswer = "<";
    PlayChoice choice = types.Find("MultipleChoiceButtonHandler")->choice(button);
    EXPECT_EQ(choice.gives, "lessThan");  // what the comparison button hands on
    // The rule tells the player how to compare: text buttons match after normalising, while
    // pictures below need the exact name.
    EXPECT_EQ(choice.rule, RuleReport::AnswerRule::Normalised);
    ImageChoiceHandler picture;
    picture.choiceName = "Circle";
    choice = types.Find("ImageChoiceHandler")->choice(picture);
    EXPECT_EQ(choice.gives, "Circle");
    EXPECT_EQ(choice.rule, RuleReport::AnswerRule::Exact);
}

}  // namespace
}  // namespace talvo
