#include "activities/matching/matching_words_to_image_manager.h"

#include <algorithm>

#include "activities/matching/line_handler.h"
#include "activities/matching/line_handler_end.h"
#include "activities/matching/matching_board.h"
#include "activities/multiple_choice/answer_feedback.h"
#include "content/matching.h"
#include "flow/loading_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/node.h"
#include "platform/ui/text.h"
#include "services/activity_frame.h"
#include "services/question_manager.h"
#include "services/shuffler.h"
#include "services/welcome_manager.h"

namespace talvo {

void MatchingWordsToImageManager::Start() {
    ActivityStart start = BeginActivity(world());
    finButton = start.finButton;
    welcomeManager = start.welcomeManager;
    CategoryAssetSetup();
    AssembleAssets();
}

void MatchingWordsToImageManager::CategoryAssetSetup() {
    talvo::CategoryAssetSetup(
        world(), nullptr, [this] { sortAssetsScience(); }, [this] { sortAssetsEnglish(); });
}

void MatchingWordsToImageManager::sortAssetsScience() {
    SelectionKey key = ReadSelectionKey(world());
    if (key.flowIndex == 54)
        TakeFromHolder(science_5v2, "science_5v2");
    else
        TakeSet(science_3, "science_3");
}

void MatchingWordsToImageManager::sortAssetsEnglish() {
    SelectionKey key = ReadSelectionKey(world());
    if (key.flowIndex == 1)
        TakeFromHolder(eng_1v2, "eng_1v2");
    else
        TakeSet(eng_1, "eng_1");
}

void MatchingWordsToImageManager::TakeSet(const std::vector<const Set*>& list, const char* listName) {
    SelectionKey key = ReadSelectionKey(world());
    selectedAssetHolder = nullptr;
    selectedAsset = PickHolder(world(), list, key.repeatCounter, key.sceneName + ": " + listName);
}

void MatchingWordsToImageManager::TakeFromHolder(const std::vector<const Holder*>& list,
                                                 const char* listName) {
    SelectionKey key = ReadSelectionKey(world());
    selectedAsset = nullptr;
    selectedAssetHolder = PickHolder(world(), list, key.repeatCounter, key.sceneName + ": " + listName);
    if (!selectedAssetHolder) return;
    selectedAsset =
        PickHolder(world(), selectedAssetHolder->matchingImageToWordsHolder, matchingWordsToImageHolderIndex,
                   key.sceneName + ": holder " + selectedAssetHolder->id);
}

void MatchingWordsToImageManager::AssembleAssets() {
    Shuffler::Shuffle(world(), leftOptions);
    Shuffler::Shuffle(world(), rightOptions);
    const Set* set = selectedAsset;
    if (set) {
        if (question) question->text = set->question;
        if (topic) topic->text = set->topic;
        if (const AudioClip* clip = AnswerFeedback::TakeQuestionClip(set->questionVO, questionManager.get(),
                                                                     welcomeManager.get()))
            questionVO = clip;
    }
    const std::string scene = LoadingManager::ActiveSceneName(world());
    std::size_t pairs = set ? std::min(set->leftColumn.size(), set->rightColumn.size()) : 0;
    if (set && pairs < leftOptions.size())
        MatchingBoard::ReportShortSet(*this, set->id, pairs, leftOptions.size());
    pairsOnBoard_ = 0;
    for (std::size_t i = 0; i < leftOptions.size(); ++i) {
        const ScriptableImageAssets* picture = i < pairs ? set->leftColumn[i] : nullptr;
        if (i < pairs && !picture)
            LogError(scene + ": set " + set->id + " has no picture for pair " + std::to_string(i) +
                     "; its items are hidden");
        MatchingBoard::Show(leftOptions[i], picture != nullptr);
        if (!picture) continue;
        ++pairsOnBoard_;
        MatchingBoard::SetPicture(leftOptions[i], 0, picture->imageAsset);
        LineHandler* connector = MatchingBoard::ConnectorOf(leftOptions[i]);
        if (!connector) continue;
        connector->SetCorrectAnswer(set->rightColumn[i]);
        if (picture->voiceOver.empty())
            LogError(scene + ": picture " + picture->id + " has no voiceOver; its match is silent");
        connector->SetAudioAnswer(picture->voiceOver.empty() ? nullptr : picture->voiceOver[0]);
        connector->SetMatchingWordsToImageManager(this);
    }
    for (std::size_t i = 0; i < rightOptions.size(); ++i) {
        bool shown = set && i < set->rightColumn.size() && (i >= pairs || set->leftColumn[i]);
        MatchingBoard::Show(rightOptions[i], shown);
        if (!shown) continue;
        MatchingBoard::SetLabel(rightOptions[i], 1, set->rightColumn[i]);
        if (LineHandlerEnd* end = MatchingBoard::EndAt(rightOptions[i], 0))
            end->SetCorrectAnswer(set->rightColumn[i]);
    }
}

void MatchingWordsToImageManager::CorrectMatch(const AudioClip* clip) {
    ++correctAnswers;
    StartRoutine(_CorrectMatch(clip));
}

Routine MatchingWordsToImageManager::_CorrectMatch(const AudioClip* clip) {
    if (clip) {
        co_await Wait(0.25);
        AnswerFeedback::Speak(clip);
        co_await Wait(clip->length + 0.5);
    }
    if (correctAnswers < pairsOnBoard_) co_return;
    // The first routine through here closes the set; a later one finds the count at 0.
    correctAnswers = 0;
    MatchingBoard::HideLines(leftOptions);
    co_await Wait(1.25);
    if (selectedAssetHolder)
        CheckIfPlayerFinishedTheWholeHolder();
    else if (!EndPanelShown(world()))
        ShowEndPanel();
}

void MatchingWordsToImageManager::CheckIfPlayerFinishedTheWholeHolder() {
    ++matchingWordsToImageHolderIndex;
    if (selectedAssetHolder && matchingWordsToImageHolderIndex <
                                   static_cast<int>(selectedAssetHolder->matchingImageToWordsHolder.size())) {
        ResetWordsToImageActivity();
        return;
    }
    if (!EndPanelShown(world())) ShowEndPanel();
}

void MatchingWordsToImageManager::ResetWordsToImageActivity() {
    MatchingBoard::ResetConnectors(leftOptions);
    CategoryAssetSetup();
    if (!selectedAsset && selectedAssetHolder) {
        // An empty place in the holder: go on with the next set rather than stall.
        CheckIfPlayerFinishedTheWholeHolder();
        return;
    }
    AssembleAssets();
}

void MatchingWordsToImageManager::ShowEndPanel() {
    talvo::ShowEndPanel(world());
}

}  // namespace talvo
