/*
 * Shows one illustrated story and offers the Fin button on two independent timers. Start picks the
 * story from the category and flow table, fills the picture, title and text, and hands the voice
 * clip to the welcome manager. Selection must come before filling, because both steps meet in
 * selectedAsset; the clip then waits in storyVO until StartGameMode reads it aloud. Missing pieces
 * are logged and the rest of the scene still runs.
 */
#include "activities/presentation/story_gm.h"

#include "activities/kit/activity_start.h"
#include "activities/kit/string_format_fixer.h"
#include "activities/kit/welcome_manager.h"
#include "activities/presentation/presentation.h"
#include "flow/loading_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/audio_manager.h"

namespace talvo {

namespace {

using Row = SelectionRow<StoryGM>;
constexpr auto kAny = kAnyFlowIndex;
constexpr auto kCounter = HolderAt::RepeatCounter;
constexpr auto kNo = InstructionHandOver::No;

// Both eng_2 rows lead to the same list but are not interchangeable: CategoryAssetSetup looks at
// the chosen row's flowIndex, so only the row for flow 2 hides the heading.
const Row kSelection[] = {
    {ActivityCategory::Math, 24, "math_24", &StoryGM::math_24, kCounter, kNo},
    {ActivityCategory::Math, kAny, "math_54", &StoryGM::math_54, kCounter, kNo},
    {ActivityCategory::Science, kAny, "sci_6", &StoryGM::sci_6, kCounter, kNo},
    {ActivityCategory::English, 2, "eng_2", &StoryGM::eng_2, kCounter, kNo},
    {ActivityCategory::English, 43, "eng_43", &StoryGM::eng_43, kCounter, kNo},
    {ActivityCategory::English, 44, "eng_44", &StoryGM::eng_44, kCounter, kNo},
    {ActivityCategory::English, 54, "eng_54", &StoryGM::eng_54, kCounter, kNo},
    {ActivityCategory::English, 64, "eng_64", &StoryGM::eng_64, kCounter, kNo},
    {ActivityCategory::English, kAny, "eng_2", &StoryGM::eng_2, kCounter, kNo},
};

// English flow 2 opens its topic with the story itself, so the scene's heading is not shown.
constexpr int kFlowWithoutHeading = 2;

}  // namespace

std::span<const SelectionRow<StoryGM>> StoryGM::Selection() {
    return kSelection;
}

// The Fin timer starts whatever the two steps before it found, so a scene without a story can
// still be finished.
void StoryGM::Start() {
    ActivityStart::Begin(world(), finButton, welcomeManager);
    CategoryAssetSetup();
    AssembleAssets();
    StartRoutine(_ShowNextButton());
}

void StoryGM::CategoryAssetSetup() {
    SelectedContent<StoryGM> chosen = ContentSelection::Choose(*this, Selection());
    if (chosen.row && chosen.row->category == ActivityCategory::English &&
        chosen.row->flowIndex == kFlowWithoutHeading && storyTimeTitle)
        storyTimeTitle->node().SetActive(false);
    selectedAsset = chosen.holder;
}

void StoryGM::AssembleAssets() {
    if (!selectedAsset) return;  // the selection has said what is missing
    const ScriptableImageAssets* picture =
        selectedAsset->scriptableImageAssets.empty() ? nullptr : selectedAsset->scriptableImageAssets.front();
    if (storyImage) {
        // The picture's parent is switched rather than the picture itself, so whatever frames it
        // disappears too. An empty list or a null record hides it without a log line.
        Node* frame = storyImage->node().parent();
        if (!picture || !picture->imageAsset) {
            if (picture)  // a record without its picture reads like a story without one
                LogError(LoadingManager::ActiveSceneName(world()) + ": story " + selectedAsset->id +
                         " has a picture record without a picture");
            if (frame) frame->SetActive(false);
        } else {
            if (frame) frame->SetActive(true);
            storyImage->sprite = picture->imageAsset;
        }
    }
    if (selectedAsset->title.empty())
        LogError("Missing a TITLE, eh?");
    else if (storyTitle)
        storyTitle->text = selectedAsset->title;
    if (selectedAsset->text.empty())
        LogError("Missing a TEXT, eh?");
    else if (storyContent)
        storyContent->text = stringFormatFixer(selectedAsset->text);
    // This check stays last because its return skips only the voice hand-over. With storyVO still
    // null, _StartStory ends at once.
    if (selectedAsset->voiceOver.empty() || !selectedAsset->voiceOver.front()) {
        LogError("Missing a VO, eh?");
        return;
    }
    storyVO = selectedAsset->voiceOver.front();
    if (welcomeManager) welcomeManager->SetQuestionVO(storyVO);
}

void StoryGM::StartGameMode() {
    StartRoutine(_StartStory());
}

void StoryGM::ShowFinButton() {
    if (finButton) finButton->SetActive(true);
}

Routine StoryGM::_ShowNextButton() {
    co_await Wait(kFinButtonDelay);
    ShowFinButton();
}

Routine StoryGM::_StartStory() {
    if (!storyVO) co_return;
    // Held across the waits, so the length waited for belongs to the clip that was played.
    const AudioClip* clip = storyVO;
    co_await Wait(kBeforeReading);
    if (AudioManager::instance)
        AudioManager::instance->PlayVoiceOver(clip, AudioManager::ClipStart::StopCurrent);
    // Counted even when there is no AudioManager. A 12-second clip brings the button 1 + 12 + 1 =
    // 14 seconds after StartGameMode.
    co_await Wait(clip->length + kAfterReading);
    ShowFinButton();
}

}  // namespace talvo
