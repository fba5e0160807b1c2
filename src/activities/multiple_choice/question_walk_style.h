#pragma once

#include "activities/kit/answer_feedback.h"

namespace talvo {

/// How a member's buttons return to their normal look.
enum class ButtonReset { Style, ImageStyle };
/// What a member does after its last question.
enum class QuestionsEnd { EndPanel, FourChoiceRuleThenEndPanel };

/// Which lines a member writes for a choice without its text, clip or picture.
enum class ChoiceGaps {
    FixedLines,           // "Missing mCChoices Name", "Missing mCChoices VO"
    SceneText,            // "<scene>: a choice has no text"
    SceneTextAndClip,     // ... and "<scene>: a choice has no clip"
    SceneTextAndPicture,  // ... and the choice's picture shown and checked
};

/// Where the members differ in the walk, declared by each as `static constexpr QuestionWalkStyle kWalk`.
struct QuestionWalkStyle {
    AnswerFeedback::ValueLog valueLog;
    ButtonReset reset;
    QuestionsEnd end;
    ChoiceGaps gaps;
};

}  // namespace talvo
