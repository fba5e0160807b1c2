/*
 * Leads the player through a sequence of steps, each with a picture, a name and a spoken line.
 * Start chooses the sequence and shows a step without speaking it, handing its clip to the welcome
 * manager instead. NextStep and PrevStep then move currentStepIndex, redraw through SetupAssets
 * and play the clip. The index is brought back into range at both ends, and going past the last
 * step reveals the finish button.
 */
#include "activities/presentation/step_by_step_manager.h"

#include "activities/kit/activity_start.h"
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

using M = StepByStepManager;
using Row = SelectionRow<M>;
constexpr auto kAny = kAnyFlowIndex;
constexpr auto kNo = InstructionHandOver::No;

// Most flow indexes have one sequence; three have one sequence per appearance of the scene.
constexpr Row One(ActivityCategory category, int flowIndex, const char* name, const M::Holder* M::*field) {
    // A single sequence sits in a field of its own, so the list pointer stays null and the field
    // pointer is set.
    return {category, flowIndex, name, nullptr, HolderAt::Single, kNo, field};
}
constexpr Row PerAppearance(ActivityCategory category, int flowIndex, const char* name, Row::List M::*list) {
    // The reverse of One: the list pointer is set and the field pointer stays null, with the
    // repeat counter choosing the entry.
    return {category, flowIndex, name, list, HolderAt::RepeatCounter, kNo, nullptr};
}

// Math 13 has no row of its own and is served by the kAny row, as is any other math flow not named
// here, such as 30. The exact rows come first in each category so that a first-match search finds
// them before kAny.
const Row kSelection[] = {
    One(ActivityCategory::Math, 14, "stepByStepItemsMath_14", &M::stepByStepItemsMath_14),
    One(ActivityCategory::Math, 23, "stepByStepItemsMath_23", &M::stepByStepItemsMath_23),
    PerAppearance(ActivityCategory::Math, 24, "stepByStepItemsMath_24", &M::stepByStepItemsMath_24),
    One(ActivityCategory::Math, 44, "stepByStepItemsMath_44", &M::stepByStepItemsMath_44),
    PerAppearance(ActivityCategory::Math, 54, "stepByStepItemsMath_54", &M::stepByStepItemsMath_54),
    One(ActivityCategory::Math, kAny, "stepByStepItemsMath_13", &M::stepByStepItemsMath_13),
    One(ActivityCategory::Science, 3, "stepByStepItemsScience_3", &M::stepByStepItemsScience_3),
    // Flow 54 is served by the field named 5.
    One(ActivityCategory::Science, 54, "stepByStepItemsScience_5", &M::stepByStepItemsScience_5),
    One(ActivityCategory::Science, 63, "stepByStepItemsScience_63", &M::stepByStepItemsScience_63),
    One(ActivityCategory::Science, kAny, "stepByStepItemsScience_6", &M::stepByStepItemsScience_6),
    PerAppearance(ActivityCategory::English, 43, "stepByStepItemsEng_43", &M::stepByStepItemsEng_43),
    One(ActivityCategory::English, 44, "stepByStepItemsEng_44", &M::stepByStepItemsEng_44),
    One(ActivityCategory::English, kAny, "stepByStepItemsEng_1", &M::stepByStepItemsEng_1),
};

}  // namespace

std::span<const SelectionRow<StepByStepManager>> StepByStepManager::Selection() {
    return kSelection;
}

void StepByStepManager::Rules(const StepByStepManager& gm, RuleReport& report) {
    if (!gm.progressDots || !gm.progressDotsParent)
        report.Warning("/progressDots", "a dot to copy and a place for the dots (progressDotsParent)",
                       "none");
    // The size is tested first, so the two entries are read only when they exist.
    if (gm.progressSprites.size() != 2 || !gm.progressSprites[0] || !gm.progressSprites[1])
        report.Warning("/progressSprites", "two pictures: the current step's dot, then the others'",
                       std::to_string(gm.progressSprites.size()) + " entries");
}

// The content choice must come before SetupAssets, which reads selectedList and currentStepIndex.
void StepByStepManager::Start() {
    ActivityStart::Begin(world(), finButton, welcomeManager);
    CategoryAssetSetup();
    SetupAssets();
}

void StepByStepManager::CategoryAssetSetup() {
    ContentSelection::ChooseItems(*this, Selection(), &Holder::scriptableImageAssets, selectedList,
                                  currentStepIndex);
}

void StepByStepManager::SetupAssets() {
    // An empty sequence ends here, before any dots are made.
    if (currentStepIndex < 0 || currentStepIndex >= StepCount()) return;
    selectedItems = selectedList[currentStepIndex];
    // Done before the record is checked, so the dots still follow the index when a step has no
    // record.
    SetupProgressDots();
    if (!selectedItems) {
        LogError(LoadingManager::ActiveSceneName(world()) + ": step " + std::to_string(currentStepIndex + 1) +
                 " has no picture record");
        return;
    }
    if (selectedItems->imageAsset) {
        if (assetImage) assetImage->sprite = selectedItems->imageAsset;
    } else {
        LogError("Missing Asset Image");
    }
    if (selectedItems->objectName.empty() || selectedItems->objectName.front().empty())
        LogError("Missing Asset Text");
    else if (assetText)
        assetText->text = selectedItems->objectName.front();
    // The clip is checked last because its absence ends the method; by then the picture and name
    // are already in place.
    if (selectedItems->voiceOver.empty() || !selectedItems->voiceOver.front()) {
        LogError("Missing Asset  VO");
        return;
    }
    assetVO = selectedItems->voiceOver.front();
    if (welcomeManager) welcomeManager->SetQuestionVO(assetVO);
}

// The first call creates one dot per step, and later calls only change the pictures of the
// existing dots.
void StepByStepManager::SetupProgressDots() {
    if (progressDotsList.empty()) {
        if (!progressDots || !progressDotsParent) {
            // Without a template the list stays empty and every step change comes back here; the
            // flag keeps the message to one.
            if (!dotsMissingReported_)
                LogError(LoadingManager::ActiveSceneName(world()) +
                         ": no progress dot or no place for the dots");
            dotsMissingReported_ = true;
            return;
        }
        for (int i = 0; i < StepCount(); ++i) {
            Node* dot =
                world().Instantiate(*progressDots, progressDotsParent.get(), Placement::KeepWorldPosition);
            if (!dot) continue;
            dot->SetActive(true);
            dot->rect().localScale = {1, 1, 1};
            // Only the first dot is given a picture now; the others keep the template's until the
            // next step change.
            if (i == 0) ShowDotSprite(*dot, kCurrentDot);
            progressDotsList.emplace_back(dot);
        }
        return;
    }
    // Every dot is set again, so moves in both directions work alike. With four steps and index 1,
    // the second dot gets the current picture and the other three get the other one.
    for (std::size_t i = 0; i < progressDotsList.size(); ++i)
        if (progressDotsList[i])
            ShowDotSprite(*progressDotsList[i],
                          static_cast<int>(i) == currentStepIndex ? kCurrentDot : kOtherDot);
}

void StepByStepManager::ShowDotSprite(Node& dot, std::size_t sprite) const {
    Image* image = dot.GetComponent<Image>();
    // A progressSprites list that is too short leaves the dot's picture as it is.
    if (image && sprite < progressSprites.size()) image->sprite = progressSprites[sprite];
}

void StepByStepManager::PlayStep() const {
    if (AudioManager::instance)
        AudioManager::instance->PlayVoiceOver(assetVO, AudioManager::ClipStart::StopCurrent);
}

void StepByStepManager::NextStep() {
    ++currentStepIndex;
    if (currentStepIndex < StepCount()) {
        SetupAssets();
        PlayStep();
        return;
    }
    // With three steps, a call at index 2 raises it to 3, which is out of range, so it returns to
    // 2. The last step stays on screen and is not spoken again, and PrevStep goes on to index 1
    // from there. An empty sequence settles at 0.
    currentStepIndex = StepCount() > 0 ? StepCount() - 1 : 0;
    if (finButton) finButton->SetActive(true);
}

void StepByStepManager::PrevStep() {
    --currentStepIndex;
    if (currentStepIndex >= 0) {
        SetupAssets();
        PlayStep();
        return;
    }
    // At the first step the index drops to -1 and is put back to 0, with nothing redrawn or
    // replayed.
    currentStepIndex = 0;
}

}  // namespace talvo
