#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/time/routine.h"
#include "platform/time/routine_handle.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace talvo {

struct AudioClip;

/// The welcome panel over an activity: a header naming the topic or the activity number,
/// and a play button that speaks the instructions, hides the panel and speaks the question.
class WelcomeManager : public Component {
  public:
    Ref<Text> firstHeaderText;
    Ref<Text> secondHeaderText;
    Ref<Button> playButton;
    const AudioClip* instructionsVO = nullptr;
    const AudioClip* questionVO = nullptr;
    RoutineHandle coroutineHandle;
    std::vector<std::string> scenesToAvoidDisplayAcvity;

    void Start() override;

    Text* FirstHeaderText() const { return firstHeaderText.get(); }
    Text* SecondHeaderText() const { return secondHeaderText.get(); }
    Button* PlayButton() const { return playButton.get(); }
    const AudioClip* InstructionsVO() const { return instructionsVO; }
    void SetInstructionsVO(const AudioClip* clip) { instructionsVO = clip; }
    const AudioClip* QuestionVO() const { return questionVO; }
    void SetQuestionVO(const AudioClip* clip) { questionVO = clip; }

    /// Bound to the play button: runs the opening once.
    void StartGameMode();
    /// Speaks a direction on the voice-over channel.
    void PlayDirectionVO(const AudioClip* directionVO);

    /// Adds the presentation scenes, which take no activity number.
    void AddExceptions();
    bool CheckIfSceneNeedsToBeAvoided(const std::string& sceneName) const;
    /// The number of the activity in play among the flow's numbered activities so far.
    int CheckActivityNumber(const std::string& sceneName) const;
    /// Sets the second header for the scene in play.
    void SetupHeader();

    template <class V>
    void Fields(V& v) {
        v("firstHeaderText", firstHeaderText);
        v("secondHeaderText", secondHeaderText);
        v("playButton", playButton);
        v("instructionsVO", instructionsVO);
        v("questionVO", questionVO);
        v("scenesToAvoidDisplayAcvity", scenesToAvoidDisplayAcvity);
    }
    template <class M>
    static void Methods(M& m) {
        m("StartGameMode", &WelcomeManager::StartGameMode);
        m("PlayDirectionVO", &WelcomeManager::PlayDirectionVO);
    }

  private:
    Routine _StartGameMode();
};

}  // namespace talvo
