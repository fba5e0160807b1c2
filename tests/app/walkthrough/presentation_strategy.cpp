// The walkthrough's learner for stories, step-by-step sequences and flash cards: a story is
// heard and read again, then left through its Fin button; a sequence is paged back once at the
// start (which stays put), then forward to the end and out through Fin; every flash card is
// tapped (the first one twice) and the activity left through its end panel.

#include <gtest/gtest.h>

#include <string>

#include "activities/presentation/flash_cards_button_handler.h"
#include "activities/presentation/flashing_cards_gm.h"
#include "activities/presentation/presentation.h"
#include "activities/presentation/step_by_step_manager.h"
#include "activities/presentation/story_gm.h"
#include "app/walkthrough/activity_strategy.h"
#include "app/walkthrough/learner.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/audio_manager.h"

namespace talvo {
namespace {

// Plays a whole presentation activity for the scripted learner and answers with an empty string,
// or with a short sentence about the first thing that went wrong. PresentationStrategy looks in
// the world for a story, steps or cards manager, in that order, and hands the first it finds to
// the matching function. Those functions tap buttons and read the manager's own fields to see what
// the tap did. Story and steps also need the scene's name from before play, because leaving is
// recognised by that name changing. A null node counts as not shown.
bool Shown(Node* node) {
    return node && node->activeInHierarchy();
}

/// Taps the manager's Fin button once it shows and waits for the scene to change.
std::string LeaveThroughFin(Learner& learner, Node* fin, const std::string& scene, double patience) {
    if (!fin) return "no Fin button";
    // The tap has to wait until the button shows. Patience is the time still allowed for that, 1
    // second in both uses, since Fin is due by then.
    if (!learner.WaitFor([&] { return fin->activeInHierarchy(); }, patience))
        return "the Fin button did not show";
    if (!learner.Tap(fin)) return "the Fin button could not be tapped";
    // Any other scene name counts as success here; which scene should follow is for the caller of
    // Play to check.
    if (!learner.WaitFor([&] { return learner.Scene() != scene; }, 5)) return "Fin did not lead on";
    return "";
}

std::string PlayStory(Learner& learner, StoryGM& story, const std::string& scene) {
    if (!story.selectedAsset) return "no story chosen";
    if (!story.storyTitle || story.storyTitle->text != story.selectedAsset->title)
        return "the title is not shown";
    if (!story.storyContent || story.storyContent->text.empty()) return "the story's text is not shown";
    if (!story.storyImage || !story.storyImage->sprite || !Shown(&story.storyImage->node()))
        return "the story's picture is not shown";
    // Kept once, since the play button and the read-again button must both start this same clip.
    const AudioClip* reading = story.storyVO;
    if (!reading) return "the story has no reading";
    if (!learner.Tap(learner.Named("PlayButton"))) return "the play button could not be tapped";
    if (!learner.WaitFor([&] { return Started(AudioManager::kVO, reading); }, 1))
        return "play did not read the story";
    // The Fin button comes five seconds after the start, read or not.
    Node* fin = story.finButton.get();
    if (!learner.WaitFor([&] { return Shown(fin); }, StoryGM::kFinButtonDelay))
        return "Fin did not show by 5 s";
    // The read-again check below waits for the same clip, so the first reading is silenced before
    // the tap and cannot be mistaken for the second.
    AudioManager::instance->StopVOSFX();
    if (!learner.Tap(learner.Named("ReadButton"))) return "the read-again button could not be tapped";
    // The limit is kBeforeReading plus 0.2 s of slack, so a reading that starts just as that pause
    // ends still passes.
    if (!learner.WaitFor([&] { return Started(AudioManager::kVO, reading); }, StoryGM::kBeforeReading + 0.2))
        return "the read-again button did not read the story";
    return LeaveThroughFin(learner, fin, scene, 1);
}

std::string PlaySteps(Learner& learner, StepByStepManager& steps, const std::string& scene) {
    const int count = static_cast<int>(steps.selectedList.size());
    if (count == 0) return "no steps chosen";
    if (static_cast<int>(steps.progressDotsList.size()) != count) return "not one dot per step";
    if (!learner.Tap(learner.Named("PlayButton"))) return "the play button could not be tapped";
    if (!learner.WaitFor([&] { return Started(AudioManager::kVO, steps.assetVO); }, 1))
        return "play did not speak the first step";
    Node* back = learner.Named("BackArrow");
    Node* forward = learner.Named("ForwardArrow");
    if (!learner.Tap(back) || steps.currentStepIndex != 0) return "back on the first step did not stay there";
    // Play already shows step 0, so count - 1 taps reach the end: with 3 steps the loop taps twice
    // and checks indexes 1 and 2.
    for (int step = 1; step < count; ++step) {
        if (!learner.Tap(forward)) return "the forward arrow could not be tapped";
        const ScriptableImageAssets* shown = steps.selectedList[step];
        if (steps.currentStepIndex != step || !shown || steps.assetText->text != shown->objectName[0])
            return "step " + std::to_string(step + 1) + " is not shown";
        if (!Started(AudioManager::kVO, steps.assetVO))
            return "step " + std::to_string(step + 1) + " is not spoken";
        // Holds on the last step too: Fin may come only after one more tap forward.
        if (Shown(steps.finButton.get())) return "Fin showed before the end";
    }
    if (!learner.Tap(forward)) return "the forward arrow could not be tapped on the last step";
    if (steps.currentStepIndex != count - 1) return "forward on the last step left it";
    return LeaveThroughFin(learner, steps.finButton.get(), scene, 1);
}

std::string PlayCards(Learner& learner, FlashingCardsGM& cards) {
    if (cards.CardsInPlay() == 0) return "no cards dealt";
    if (!learner.Tap(learner.Named("PlayButton"))) return "the play button could not be tapped";
    bool tappedTwice = false;
    for (auto& card : cards.flashCardsButtonHandlers) {
        // Empty slots and hidden cards are passed over, so only cards on screen are tapped.
        if (!card || !Shown(&card->node())) continue;
        if (!learner.Tap(&card->node(), 8)) return "a card could not be tapped";
        if (card->ButtonVO() && !Started(AudioManager::kVO, card->ButtonVO())) return "a card did not speak";
        if (!tappedTwice) {
            tappedTwice = true;
            // The index after the first tap is the base. The repeat may be refused or move the
            // index on by one, so with 0 here, 0 or 1 passes and 2 fails.
            int heard = cards.currentAssetIndex;
            learner.Tap(&card->node(), 0.5);
            learner.Step(90);
            if (cards.currentAssetIndex > heard + 1) return "a card tapped twice counted twice";
        }
    }
    return LeaveThroughEndPanel(learner);
}

class PresentationStrategy : public ActivityStrategy {
  public:
    bool Plays(World& world, const std::string&) const override {
        return world.FindFirstObjectOfType<StoryGM>() || world.FindFirstObjectOfType<StepByStepManager>() ||
               world.FindFirstObjectOfType<FlashingCardsGM>();
    }
    std::string Play(Learner& learner, const Appearance& appearance) const override {
        World& w = learner.world();
        if (auto* story = w.FindFirstObjectOfType<StoryGM>())
            return PlayStory(learner, *story, appearance.scene);
        if (auto* steps = w.FindFirstObjectOfType<StepByStepManager>())
            return PlaySteps(learner, *steps, appearance.scene);
        if (auto* cards = w.FindFirstObjectOfType<FlashingCardsGM>()) return PlayCards(learner, *cards);
        return "no presentation manager";
    }
};

// Constructed during static initialization, so linking this file in is enough for
// ActivityStrategies::For to find the strategy; nothing else names the class.
ActivityStrategies::Registration registration{std::make_unique<PresentationStrategy>()};

}  // namespace
}  // namespace talvo
