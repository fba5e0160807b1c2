/*
 * Builds a moon cycle in which some places are shown as clues and the others wait for a phase the
 * learner has to place. Start does all the building: it settles the record, shuffles the places,
 * turns the first ones into clues and creates one choice for each of the rest. Each choice's
 * handler is given a pointer to this manager, and MoonPhaseCorrect counts towards `maxCorrect`.
 * That total is known only once the building loop has finished.
 */
#include "activities/drag_drop/moon_patterns_gm.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "activities/drag_drop/drag_drop.h"
#include "activities/drag_drop/moon_end.h"
#include "activities/drag_drop/moon_phase_handler.h"
#include "activities/kit/activity_start.h"
#include "activities/kit/end_panel.h"
#include "activities/kit/flow_named_content.h"
#include "flow/loading_manager.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "services/shuffler.h"

namespace talvo {

namespace {

// An empty result stands for both a null phase and one without a name; Start hides the place in
// either case.
std::string NameOf(const ScriptableImageAssets* phase) {
    return phase && !phase->objectName.empty() ? phase->objectName.front() : "";
}

}  // namespace

void MoonPatternsGM::Rules(const MoonPatternsGM& gm, RuleReport& report) {
    if (!gm.moonPhases) report.Warning("/moonPhases", "a ScriptableMoonPhases record", "none");
    if (gm.moonLocations.size() != kPhases)
        report.Warning("/moonLocations", "exactly 8 places", std::to_string(gm.moonLocations.size()));
}

void MoonPatternsGM::Start() {
    finButton = ActivityStart::FindFinButton(world());
    ActivityStart::HideFinButton(finButton);
    if (const auto* named = FlowNamedContent::NamedAs<ScriptableMoonPhases>(*this)) moonPhases = named;
    const std::string scene = LoadingManager::ActiveSceneName(world());
    // Without a record this is 0, so every place is hidden, the loop below has nothing to do and
    // the end panel comes at once.
    const std::size_t phases = moonPhases ? moonPhases->PhasesOfTheMoon.size() : 0;
    if (!moonPhases)
        LogError(scene + ": no moonPhases record: the cycle is empty");
    else if (phases != kPhases || moonLocations.size() != kPhases)
        LogError(scene + ": \"" + moonPhases->id + "\" has " + std::to_string(phases) +
                 " PhasesOfTheMoon for " + std::to_string(moonLocations.size()) +
                 " places (8 each expected); the places without a phase are "
                 "hidden");
    // Place k belongs to phase k: only places with a phase take part.
    const int places = static_cast<int>(std::min(phases, moonLocations.size()));
    for (std::size_t k = static_cast<std::size_t>(places); k < moonLocations.size(); ++k)
        if (Node* place = moonLocations[k].get()) place->SetActive(false);

    // Only the indexes are shuffled. Place k keeps phase k, so the cycle stays in order and chance
    // decides just which places become clues.
    std::vector<int> order(static_cast<std::size_t>(places));
    std::iota(order.begin(), order.end(), 0);
    Shuffler::Shuffle(world(), order);
    // The record may fix the number of clues; otherwise each visit draws 2 or 3.
    const int fixedClues = moonPhases ? moonPhases->clues : 0;
    // Range leaves out its upper bound. A fixed number at or above the number of places makes them
    // all clues, which leaves nothing to place.
    cluesIndex = fixedClues > 0 ? fixedClues : world().random().Range(2, 4);
    if (moonPhases) organizedPhases = moonPhases->PhasesOfTheMoon;
    maxCorrect = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int k = order[i];
        Node* place = moonLocations[static_cast<std::size_t>(k)].get();
        // k is below `places`, the smaller of the two sizes, so both lookups are in range.
        const ScriptableImageAssets* phase = organizedPhases[static_cast<std::size_t>(k)];
        if (!place) continue;
        const std::string name = NameOf(phase);
        if (name.empty()) {
            LogError(scene + ": phase " + std::to_string(k) + " has no objectName: its place is hidden");
            place->SetActive(false);
            continue;
        }
        // The test uses the position in the shuffled order, not k. With 8 usable places and 3
        // clues, positions 0 to 2 are clues and the other 5 need a choice. A place skipped above
        // still uses up its position, so one among the first 3 leaves 2 clues.
        if (static_cast<int>(i) < cluesIndex) {
            place->SetName(name);
            if (Image* image = place->GetComponent<Image>()) image->sprite = phase->imageAsset;
            continue;
        }
        place->AddComponent<MoonEnd>().SetMoonPhaseName(name);
        Node* choice =
            world().Instantiate(kChoiceTemplate, moonChoicesParent.get(), Placement::KeepLocalPosition);
        if (!choice) continue;
        // Counted only once the choice exists, so a choice that could not be created does not
        // raise the target.
        ++maxCorrect;
        choice->SetName(name);
        if (Image* image = choice->GetComponent<Image>()) image->sprite = phase->imageAsset;
        if (MoonPhaseHandler* handler = choice->GetComponent<MoonPhaseHandler>()) {
            handler->moonPhaseName = name;
            handler->choicesParent = moonChoicesParent;
            handler->layoutGroup = moonChoicesLayout;
            handler->choicesEndParent = moonEndLocation;
            handler->moonPatternsGM = this;
        }
    }
    if (maxCorrect == 0) ShowEndPanel();  // nothing to place: the cycle is complete as it stands
}

void MoonPatternsGM::MoonPhaseCorrect() {
    ++correctAnswers;
    LogInfo("correct: " + std::to_string(correctAnswers));
    // Later calls still raise the count, but the panel is not opened a second time.
    if (correctAnswers >= maxCorrect && !EndPanel::Shown(world())) {
        LogInfo("We are done?");
        ShowEndPanel();
    }
}

void MoonPatternsGM::ShowEndPanel() {
    EndPanel::ShowOnce(world());
}

}  // namespace talvo
