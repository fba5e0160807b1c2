#pragma once

// The walk through a holder's questions that the one-question, text-answer managers share.
// Include it only in those managers' sources: it pulls in the kit.

#include <string>

#include "activities/kit/activity_start.h"
#include "activities/kit/answer_feedback.h"
#include "activities/kit/content_selection.h"
#include "activities/kit/end_panel.h"
#include "activities/kit/welcome_hand_over.h"
#include "activities/kit/welcome_manager.h"
#include "activities/multiple_choice/four_choice_rule.h"
#include "activities/multiple_choice/multiple_choice.h"
#include "activities/multiple_choice/multiple_choice_button_handler.h"
#include "activities/multiple_choice/multiple_choice_buttons.h"
#include "activities/multiple_choice/question_walk_style.h"
#include "flow/loading_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/time/routine.h"
#include "services/question_manager.h"
#include "services/shuffler.h"

namespace talvo {

/// The start sequence, the content choice, the question build, the answer check with its
/// feedback routines and waits, the next question or the end panel. `GM` has
/// `choiceButtonHandlers`, `selectedAsset`, `currentQuestionIndex`, `answer`, `questionVO`,
/// `questionManager`, `finButton`, `welcomeManager`, `Selection()`, `kWalk` and a private
/// `ShowQuestion(question, scene)` for its own labels and picture, and befriends this class.
template <class GM>
class QuestionWalk {
  public:
    using Items = decltype(GM::selectedAsset);

    /// The five steps of the start sequence. `items` is the holder's question list; each button
    /// is tied to this manager once (the buttons stay).
    template <class Owner>
    static void Start(GM& gm, Items Owner::*items) {
        ActivityStart::Begin(gm.world(), gm.finButton, gm.welcomeManager);
        for (auto& button : gm.choiceButtonHandlers)
            if (button) button->AnswerTo(gm);
        CategoryAssetSetup(gm, items);
        AssembleAssets(gm);
    }

    /// A press of an answer button: judge, lock the buttons, then the right or wrong routine.
    static void CheckAnswer(GM& gm, const std::string& buttonValue, const AudioClip* audioClip) {
        AnswerFeedback::Verdict verdict =
            AnswerFeedback::Judge(gm, buttonValue, gm.answer, GM::kWalk.valueLog);
        MakeButtonsUniteractable(gm);
        gm.StartRoutine(verdict == AnswerFeedback::Verdict::Right ? _CheckAnswer(gm, audioClip)
                                                                  : _WrongAnswer(gm, audioClip));
    }

  private:
    template <class Owner>
    static void CategoryAssetSetup(GM& gm, Items Owner::*items) {
        SelectedContent<GM> chosen = ContentSelection::ChooseItems(gm, GM::Selection(), items,
                                                                   gm.selectedAsset, gm.currentQuestionIndex);
        if constexpr (requires { gm.playInstructionOnce; })
            if (chosen.HandsOverInstruction())
                WelcomeHandOver::HandInstruction(chosen.holder->instruction, gm.welcomeManager.get(),
                                                 gm.playInstructionOnce);
    }

    static void AssembleAssets(GM& gm) {
        std::string scene = LoadingManager::ActiveSceneName(gm.world());
        const auto* q =
            MultipleChoiceButtons::QuestionAt(gm.selectedAsset, gm.currentQuestionIndex, gm, scene);
        if (!q) {
            MultipleChoiceButtons::HideAll(gm.choiceButtonHandlers);
            return;
        }
        gm.ShowQuestion(*q, scene);
        gm.questionVO = WelcomeHandOver::TakeQuestionClip(q->questionVO, gm.questionManager.get(),
                                                          gm.welcomeManager.get());
        gm.answer = q->answer;
        std::vector<const ScriptableMCChoice*> shuffled = q->scriptableMCChoice;
        Shuffler::Shuffle(gm.world(), shuffled);
        MultipleChoiceButtons::Fill(gm.choiceButtonHandlers, shuffled, Checks(scene), gm);
    }

    static ChoiceChecks Checks(const std::string& scene) {
        switch (GM::kWalk.gaps) {
            case ChoiceGaps::FixedLines:
                return {.scene = scene,
                        .missingText = "Missing mCChoices Name",
                        .missingClip = "Missing mCChoices VO"};
            case ChoiceGaps::SceneText:
                return {.scene = scene, .missingText = scene + ": a choice has no text"};
            case ChoiceGaps::SceneTextAndClip:
                return {.scene = scene,
                        .missingText = scene + ": a choice has no text",
                        .missingClip = scene + ": a choice has no clip"};
            case ChoiceGaps::SceneTextAndPicture:
                return {.scene = scene,
                        .missingText = scene + ": a choice has no text",
                        .showPicture = true,
                        .missingPicture = scene + ": a choice has no picture"};
        }
        return {.scene = scene};
    }

    static Routine _CheckAnswer(GM& gm, const AudioClip* clip) {
        co_await Subroutine(AnswerFeedback::Play({AnswerFeedback::Effect::Right, clip}));
        ++gm.currentQuestionIndex;
        if (gm.currentQuestionIndex < static_cast<int>(gm.selectedAsset.size())) {
            AssembleAssets(gm);
            ResetButtonStyle(gm);
            AnswerFeedback::Speak(gm.questionVO);
        } else if (!EndPanel::Shown(gm.world())) {
            if constexpr (GM::kWalk.end == QuestionsEnd::FourChoiceRuleThenEndPanel)
                FourChoiceRule::Apply(LoadingManager::ActiveSceneName(gm.world()));
            ShowEndPanel(gm);
        }
    }

    static Routine _WrongAnswer(GM& gm, const AudioClip* clip) {
        co_await Subroutine(AnswerFeedback::Play({AnswerFeedback::Effect::Wrong, clip}));
        ResetButtonStyle(gm);
    }

    static void MakeButtonsUniteractable(GM& gm) {
        MultipleChoiceButtons::MakeUninteractable(gm.choiceButtonHandlers);
    }
    static void ResetButtonStyle(GM& gm) {
        if constexpr (GM::kWalk.reset == ButtonReset::ImageStyle)
            MultipleChoiceButtons::ResetImageStyle(gm.choiceButtonHandlers);
        else
            MultipleChoiceButtons::ResetStyle(gm.choiceButtonHandlers);
    }
    static void ShowEndPanel(GM& gm) { EndPanel::Show(gm.world()); }
};

}  // namespace talvo
