/*
 * Plays the closing panel as one routine: stars, then a line of praise, then an unlocked next
 * button. Awake locks the button; Start attaches its action and calls GameComplete, which hides
 * the container and starts the routine. The routine shows the container again after a short wait,
 * and both of its exits unlock the button, so a new early exit must do the same.
 */
#include "activities/kit/congratulatory_manager.h"

#include "content/flow.h"
#include "flow/game_manager.h"
#include "platform/anim/tweens.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/world.h"
#include "services/audio_manager.h"

namespace talvo {

namespace {

constexpr double kBeforeStars = 0.15;
constexpr double kBetweenStars = 0.2;
constexpr double kBeforePraise = 0.15;
constexpr float kGrowSeconds = 0.5f;
constexpr float kSettleSeconds = 0.7f;
constexpr float kPraiseGrowSeconds = 0.15f;

}  // namespace

void CongratulatoryManager::Rules(const CongratulatoryManager& panel, RuleReport& report) {
    if (panel.congratulationsSpeeches.empty())
        report.Warning("/congratulationsSpeeches", "at least one ScriptableCongratulations record",
                       "an empty list");
    // Any line may be drawn: each must fit the panel's label (at its smallest, with best fit).
    const Text* label = panel.congratulatoryText.get();
    // A panel without a label skips the fit check altogether, and null records in the list are
    // passed over.
    for (std::size_t i = 0; label && i < panel.congratulationsSpeeches.size(); ++i)
        if (const ScriptableCongratulations* speech = panel.congratulationsSpeeches[i])
            if (std::string problem = label->FitProblem(speech->congratulatoryText); !problem.empty())
                report.Warning("/congratulationsSpeeches/" + std::to_string(i), "praise that fits its label",
                               report.Quote(speech->congratulatoryText) + problem);
}

void CongratulatoryManager::Awake() {
    // Locked from the frame the panel comes, not from its first update: a press meanwhile would
    // find a button that seems to take it and does nothing, with no wait ring.
    if (Button* next = nextButton.get()) next->interactable = false;
}

void CongratulatoryManager::Start() {
    if (Button* next = nextButton.get())
        next->onClick.AddListener([] {
            // The manager is looked up at the press, not when the listener is added, so the one
            // live at that moment is used.
            if (GameManager::instance) GameManager::instance->LoadNextFlow();
        });
    GameComplete();
}

void CongratulatoryManager::GameComplete() {
    if (congratulatoryContainer) congratulatoryContainer->SetActive(false);
    StartRoutine(_ShowAndShakeStars());
}

Routine CongratulatoryManager::_ShowAndShakeStars() {
    const int praiseIndex = world().random().Range(0, static_cast<int>(congratulationsSpeeches.size()));
    co_await Wait(kBeforeStars);
    if (congratulatoryContainer) congratulatoryContainer->SetActive(true);

    // With three live stars the loop takes 0.6 s, so the praise comes 0.15 + 0.6 + 0.15 = 0.9 s
    // after the start, while the last star is still settling. An empty entry is skipped and costs
    // no time.
    for (std::size_t i = 0; i < starsHolder.size(); ++i) {
        Ref<Node> star = starsHolder[i];
        if (!star) continue;
        star->SetActive(true);
        TweenSizeDelta(*star, {kGrownStar, kGrownStar}, kGrowSeconds);
        if (AudioManager::instance)
            AudioManager::instance->PlaySFXClip(starSFX, AudioManager::ClipStart::StopCurrent);
        co_await Wait(kBetweenStars);
        // The star may have gone during the wait, so the reference is tested again before it is
        // used.
        if (!star) continue;
        // The next star grows while this one settles and shakes.
        TweenSizeDelta(*star, {kRestingStar, kRestingStar}, kSettleSeconds);
        TweenShakePosition(*star, kSettleSeconds, Vec3{0, 20, 0}, 5, 1);
    }
    co_await Wait(kBeforePraise);

    // An empty list and a null record both end as a null praise and take the error path below.
    const ScriptableCongratulations* praise = praiseIndex < static_cast<int>(congratulationsSpeeches.size())
                                                  ? congratulationsSpeeches[praiseIndex]
                                                  : nullptr;
    if (!praise) {
        LogError("The end panel has no praise to show");
        // Unlocked here as well, or a panel without praise would leave the learner with no way on.
        if (nextButton) nextButton->interactable = true;
        co_return;
    }
    if (Text* text = congratulatoryText.get()) {
        text->text = praise->congratulatoryText;
        text->node().SetActive(true);
    }
    if (const AudioClip* spoken = praise->congratulatoryVO) {
        if (AudioManager::instance)
            AudioManager::instance->PlayVoiceOver(spoken, AudioManager::ClipStart::Layered);
        if (Text* text = congratulatoryText.get()) TweenFontSize(*text, kPraiseFontSize, kPraiseGrowSeconds);
        // The button stays locked for the clip's whole length, even when no audio manager plays
        // it; praise without a clip unlocks it at once.
        co_await Wait(spoken->length);
    }
    if (nextButton) nextButton->interactable = true;
}

}  // namespace talvo
