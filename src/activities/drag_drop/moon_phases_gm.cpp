/*
 * Runs a screen where the learner taps moon phases to hear and read about them, and shows the next
 * button once no phase is left untapped. Start takes its data from a record, preferring one the
 * flow names, pairs record entry i with button i and settles which phases can be tapped.
 * MoonPhaseClick marks the tapped phase, plays its effects and checks the shared list of flags.
 * Start has to run first, since it sizes that list and marks the gaps in it.
 */
#include "activities/drag_drop/moon_phases_gm.h"

#include <algorithm>
#include <string>

#include "activities/drag_drop/drag_drop.h"
#include "activities/kit/flow_named_content.h"
#include "flow/loading_manager.h"
#include "platform/anim/sequence.h"
#include "platform/anim/tweens.h"
#include "platform/core/node.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/audio_manager.h"

namespace talvo {

namespace {

// Switches the label's parent rather than the label, so that the whole panel around the text comes
// and goes.
void ShowPanelOf(const Ref<Text>& text, bool shown) {
    if (Text* t = text.get())
        if (Node* panel = t->node().parent()) panel->SetActive(shown);
}

}  // namespace

void MoonPhasesGM::Rules(const MoonPhasesGM& gm, RuleReport& report) {
    if (!gm.scriptableMoonPhase)
        report.Warning("/scriptableMoonPhase", "a ScriptableMoonPhases record", "none");
    if (gm.moonPhases.size() != kPhases)
        report.Warning("/moonPhases", "exactly 8 phase buttons", std::to_string(gm.moonPhases.size()));
}

void MoonPhasesGM::Start() {
    const std::string scene = LoadingManager::ActiveSceneName(world());
    // A moon the flow names for the scene (a lesson's own) shows its own pictures too.
    const auto* named = FlowNamedContent::NamedAs<ScriptableMoonPhases>(*this);
    if (named) scriptableMoonPhase = named;
    if (scriptableMoonPhase) {
        moonScriptables = scriptableMoonPhase->PhasesOfTheMoonInfo;
        if (topicText) topicText->text = scriptableMoonPhase->topic;
        if (questionText) questionText->text = scriptableMoonPhase->question;
    }
    const std::size_t info = moonScriptables.size();
    if (info != kPhases || moonPhases.size() != kPhases)
        LogError(scene + ": " + (scriptableMoonPhase ? "\"" + scriptableMoonPhase->id + "\"" : "no record") +
                 " has " + std::to_string(info) + " PhasesOfTheMoonInfo for " +
                 std::to_string(moonPhases.size()) +
                 " phase buttons (8 each expected); the buttons without a phase are hidden");
    // A phase without its record is hidden and counts as seen, so the next button still comes.
    moonPhasesClicked.assign(std::max<std::size_t>(kPhases, moonPhases.size()), false);
    // A phase needs both a record entry and a button. With 6 entries and 8 buttons, i = 6 and 7
    // are marked as seen and their buttons hidden, so taps on the other six complete the list.
    for (std::size_t i = 0; i < moonPhasesClicked.size(); ++i) {
        bool present = i < info && moonScriptables[i] && i < moonPhases.size() && moonPhases[i];
        if (!present) {
            moonPhasesClicked[i] = true;
            if (i < moonPhases.size())
                if (Node* button = moonPhases[i].get()) button->SetActive(false);
        } else if (named && moonScriptables[i]->moonPhase && moonScriptables[i]->moonPhase->imageAsset) {
            if (Image* image = moonPhases[i]->GetComponent<Image>())
                image->sprite = moonScriptables[i]->moonPhase->imageAsset;
        }
    }
}

void MoonPhasesGM::MoonPhaseClick(int index) {
    const int i = index - 1;
    // Either list can be the shorter one, so both are checked; the flags are at least as long as
    // moonPhases, which keeps the write below in range.
    if (i < 0 || static_cast<std::size_t>(i) >= moonScriptables.size() ||
        static_cast<std::size_t>(i) >= moonPhases.size() || !moonScriptables[i]) {
        LogError(LoadingManager::ActiveSceneName(world()) + ": no moon phase " + std::to_string(index));
        return;
    }
    moonPhasesClicked[static_cast<std::size_t>(i)] = true;
    if (Node* phase = moonPhases[i].get()) {
        Sequence grow(world());
        grow.Append(TweenScale(*phase, 1.5f, 0.25f)).Append(TweenScale(*phase, 1.3f, 0.25f));
    }
    const MoonInfoScriptable* moon = moonScriptables[i];
    if (moon->moonPhase && !moon->moonPhase->voiceOver.empty())
        if (AudioManager* audio = AudioManager::instance.get())
            audio->PlayVoiceOver(moon->moonPhase->voiceOver.front(), AudioManager::ClipStart::StopCurrent);
    if (moon->moonDescription && !moon->moonDescription->objectName.empty()) {
        // Phase 4 opens the right panel and closes the left, phase 5 the reverse; a phase without
        // a description leaves both as they were.
        const bool right = index <= 4;
        ShowPanelOf(descriptionRight, right);
        ShowPanelOf(descriptionLeft, !right);
        if (Text* text = (right ? descriptionRight : descriptionLeft).get())
            text->text = moon->moonDescription->objectName.front();
    }
    // These are flags and not a count, so tapping one phase twice does not bring the button
    // sooner.
    if (std::all_of(moonPhasesClicked.begin(), moonPhasesClicked.end(), [](bool b) { return b; }))
        if (Node* next = nextButton.get()) next->SetActive(true);
}

}  // namespace talvo
