/*
 * Runs the flash-card scene from content choice to end panel. Start picks a record, writes its
 * topic and question, then shuffles its cards and deals them onto the buttons. Each
 * FlashCardsButtonHandler reports back through CheckIfDone once its card has been heard. The end
 * panel depends on two counts: the cards dealt and the reports received.
 */
#include "activities/presentation/flashing_cards_gm.h"

#include "activities/kit/activity_start.h"
#include "activities/kit/end_panel.h"
#include "activities/kit/welcome_manager.h"
#include "activities/presentation/flash_cards_button_handler.h"
#include "activities/presentation/presentation.h"
#include "flow/loading_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/question_manager.h"
#include "services/shuffler.h"

namespace talvo {

namespace {

const SelectionRow<FlashingCardsGM> kSelection[] = {
    {ActivityCategory::Science, kAnyFlowIndex, "scriptableFlashingCardsItems",
     &FlashingCardsGM::scriptableFlashingCardsItems, HolderAt::RepeatCounter, InstructionHandOver::No},
};

// Gives null both when the card has no such child and when the child lacks the component, so
// callers need a single test.
template <class T>
T* ChildComponent(Node& card, std::size_t child) {
    Node* node = card.Child(child);
    return node ? node->GetComponent<T>() : nullptr;
}

}  // namespace

std::span<const SelectionRow<FlashingCardsGM>> FlashingCardsGM::Selection() {
    return kSelection;
}

void FlashingCardsGM::Rules(const FlashingCardsGM& gm, RuleReport& report) {
    report.Board("flashCardsButtonHandlers", gm.flashCardsButtonHandlers.size());
}

// The order matters: AssembleAssets deals from selectedAsset and passes on questionVO, which
// CategoryAssetSetup has to settle first.
void FlashingCardsGM::Start() {
    ActivityStart::Begin(world(), finButton, welcomeManager);
    CategoryAssetSetup();
    AssembleAssets();
}

void FlashingCardsGM::CategoryAssetSetup() {
    const ScriptableFlashingCardsItems* record =
        ContentSelection::ChooseItems(*this, Selection(), &Holder::scriptableImageAssets, selectedAsset,
                                      currentAssetIndex)
            .holder;
    // Without a record the labels and the question clip stay as they were.
    if (!record) return;
    if (record->questionVO.empty() || !record->questionVO.front())
        LogError(LoadingManager::ActiveSceneName(world()) + ": " + record->id + " has no question clip");
    else
        questionVO = record->questionVO.front();
    if (questionText) questionText->text = record->question;
    if (topicText) topicText->text = record->topic;
}

void FlashingCardsGM::AssembleAssets() {
    // Shuffled before dealing, because the loop pairs button i with entry i. If there are more
    // entries than buttons, the shuffle also decides which ones are left out.
    Shuffler::Shuffle(world(), selectedAsset);
    if (questionVO) {
        if (questionManager) questionManager->SetQuestionClip(questionVO);
        if (welcomeManager) welcomeManager->SetQuestionVO(questionVO);
    }
    cardsInPlay_ = 0;
    int missing = 0;
    for (std::size_t i = 0; i < flashCardsButtonHandlers.size(); ++i) {
        FlashCardsButtonHandler* card = flashCardsButtonHandlers[i].get();
        if (!card) continue;
        const ScriptableImageAssets* asset = i < selectedAsset.size() ? selectedAsset[i] : nullptr;
        if (!asset) {
            // A card with nothing to show could never be heard: it leaves the board.
            card->node().SetActive(false);
            ++missing;
            continue;
        }
        ++cardsInPlay_;
        // Set here so that the card reports to this manager; the handler's own Start searches the
        // world only when none is set.
        card->SetFlashingCards(this);
        if (Image* picture = ChildComponent<Image>(card->node(), 0)) picture->sprite = asset->imageAsset;
        if (Text* name = ChildComponent<Text>(card->node(), 1))
            name->text = asset->objectName.empty() ? "" : asset->objectName.front();
        if (!asset->voiceOver.empty() && asset->voiceOver.front())
            card->SetButtonVO(asset->voiceOver.front());
    }
    // With no entries at all the buttons are hidden too, but this message is not logged.
    if (missing > 0 && !selectedAsset.empty())
        LogError(LoadingManager::ActiveSceneName(world()) + ": " + std::to_string(missing) +
                 " card button(s) without a card are hidden");
}

// currentAssetIndex counts reports, not positions, and does not know which card sent one; the
// handler disables its button on the first tap so that a card counts once. With five buttons and
// four records, cardsInPlay_ is 4 and the fourth report brings the panel.
void FlashingCardsGM::CheckIfDone() {
    ++currentAssetIndex;
    if (currentAssetIndex >= cardsInPlay_ && !EndPanel::Shown(world())) ShowEndPanel();
}

void FlashingCardsGM::ShowEndPanel() {
    EndPanel::Show(world());
}

}  // namespace talvo
