/*
 * Fills the panel's second header at start, and on StartGameMode speaks the instructions, hides
 * the panel and speaks the question. The header follows the flow's position: the title at position
 * 0, later an activity number unless the scene is on the avoid list. Both clips are read only when
 * the routine reaches them, so a question set during the instructions is the one spoken.
 */
#include "activities/kit/welcome_manager.h"

#include <algorithm>

#include "content/flow.h"
#include "flow/game_manager.h"
#include "flow/loading_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/node.h"
#include "services/audio_manager.h"

namespace talvo {

namespace {

constexpr double kAfterClip = 0.25;  // pause after each spoken clip

}  // namespace

void WelcomeManager::Start() {
    SetupHeader();
}

void WelcomeManager::SetupHeader() {
    GameManager* flowController = GameManager::instance.get();
    const ScriptableFlow* flow = flowController ? flowController->SelectedFlow() : nullptr;
    if (!flow) {
        LogInfo("No Selected Flow, are you in Debug mode?");
        return;
    }
    Text* header = secondHeaderText.get();
    if (flowController->CurrentFloxIndex() == 0) {
        if (header) header->text = flow->title;
        return;
    }
    // Must come before the avoid check below and the count in CheckActivityNumber, since both
    // search this list. Names are appended to those already there; a repeated name does not change
    // a search.
    AddExceptions();
    const std::string sceneName = LoadingManager::ActiveSceneName(world());
    if (!header) return;
    if (!CheckIfSceneNeedsToBeAvoided(sceneName))
        header->text = "Activity " + std::to_string(CheckActivityNumber(sceneName));
    else if (sceneName == "MC1-Table-3-Choices")
        header->text = "Answer the Following";
    else
        header->text = flow->title;
}

void WelcomeManager::AddExceptions() {
    for (const char* name : {"StoryImageFocus", "StepByStepImageFocus", "Story", "StepByStep"})
        scenesToAvoidDisplayAcvity.emplace_back(name);
}

bool WelcomeManager::CheckIfSceneNeedsToBeAvoided(const std::string& sceneName) const {
    return std::find(scenesToAvoidDisplayAcvity.begin(), scenesToAvoidDisplayAcvity.end(), sceneName) !=
           scenesToAvoidDisplayAcvity.end();
}

// Counts the scenes up to the current position that are not on the avoid list. With scenes Story,
// A, B and position 2, Story is skipped and the result is 2.
int WelcomeManager::CheckActivityNumber(const std::string& sceneName) const {
    if (sceneName == "TabularFormAndLineGraph") return 1;
    GameManager* flowController = GameManager::instance.get();
    const ScriptableFlow* flow = flowController ? flowController->SelectedFlow() : nullptr;
    if (!flow) return 0;
    const std::vector<std::string>& scenes = flow->nameOfScenesInFlow;
    // Positions 0..CurrentFloxIndex, both included, within the list.
    int last = std::min(flowController->CurrentFloxIndex(), static_cast<int>(scenes.size()) - 1);
    // With an empty list or a negative position, last is below 0, the loop does not run and the
    // number stays 0.
    int number = 0;
    for (int i = 0; i <= last; ++i)
        if (!CheckIfSceneNeedsToBeAvoided(scenes[i])) ++number;
    return number;
}

void WelcomeManager::StartGameMode() {
    // Disabled before the routine starts, so a second press cannot begin the opening again.
    if (playButton) playButton->interactable = false;
    coroutineHandle.Start(*this, _StartGameMode());
}

void WelcomeManager::PlayDirectionVO(const AudioClip* directionVO) {
    if (AudioManager::instance)
        AudioManager::instance->PlayVoiceOver(directionVO, AudioManager::ClipStart::StopCurrent);
}

Routine WelcomeManager::_StartGameMode() {
    if (const AudioClip* instructions = instructionsVO) {
        if (AudioManager::instance)
            AudioManager::instance->PlayInstructionsClip(instructions, AudioManager::ClipStart::StopCurrent);
        // The pause comes from the clip's length, not from playback: a length of 4 waits 4.25,
        // even without an audio manager.
        co_await Wait(instructions->length + kAfterClip);
    }
    node().SetActive(false);
    // Hiding the panel ends this routine at its next wait: the question is spoken, nothing follows.
    if (const AudioClip* question = questionVO) {
        if (AudioManager::instance)
            AudioManager::instance->PlayVoiceOver(question, AudioManager::ClipStart::StopCurrent);
        co_await Wait(question->length + kAfterClip);
    }
}

}  // namespace talvo
