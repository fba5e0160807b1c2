/*
 * Plays two moon boards, built node by node in code, with simulated taps and drags, and checks
 * what the player would see and hear. MoonRecord makes the content first. A board's Load then
 * builds the canvas, hands the record to the manager under test and keeps a reference to that
 * manager for the checks. The record has to come from the same board's world and be complete
 * before Load. The tests are tied together by the order of kNames: index k is phase k of the
 * record and also place k on the ring, which is how a drag finds its target.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "activities/drag_drop/moon_end.h"
#include "activities/drag_drop/moon_patterns_gm.h"
#include "activities/drag_drop/moon_phase_handler.h"
#include "activities/drag_drop/moon_phases_gm.h"
#include "drag_drop_world.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"

namespace talvo::drag_drop_test {
namespace {

// The order carries meaning: entry k names phase k of the record, the button bound to
// MoonPhaseClick(k + 1) and the place at index k. Button 4, for example, stands for index 3,
// "Waxing gibbous".
const char* const kNames[] = {"New moon",  "Waxing crescent", "First quarter", "Waxing gibbous",
                              "Full moon", "Waning gibbous",  "Last quarter",  "Waning crescent"};

// Fills both lists of the record in step, one entry of each per phase. `phases` may be at most 8,
// the length of kNames; a smaller number gives the short records that the tests of incomplete
// content load.
const ScriptableMoonPhases& MoonRecord(DragWorld& m, int phases = 8) {
    auto& record = m.Make<ScriptableMoonPhases>("moon");
    record.topic = "The moon";
    record.question = "Tap each phase.";
    for (int i = 0; i < phases; ++i) {
        const ScriptableImageAssets* phase = m.Asset(kNames[i], m.Clip(1));
        record.PhasesOfTheMoon.push_back(phase);
        auto& info = m.Make<MoonInfoScriptable>("info/" + std::to_string(i));
        // The info points at the very object pushed to PhasesOfTheMoon, so the two lists agree by
        // index and by pointer alike.
        info.moonPhase = phase;
        auto& description = m.Make<ScriptableImageAssets>("about/" + std::to_string(i));
        // The "About " prefix keeps the description different from the phase's name, so a panel
        // showing the name by mistake would fail the text checks.
        description.objectName.push_back(std::string("About ") + kNames[i]);
        info.moonDescription = &description;
        record.PhasesOfTheMoonInfo.push_back(&info);
    }
    return record;
}

// "Moon Phases": eight phase buttons bound to MoonPhaseClick(1..8), two description panels,
// a hidden next button.
struct PhasesBoard {
    // Declared before gm, so the world is built first and destroyed last, after the reference to a
    // component living in it.
    DragWorld m{"science", 3};
    Ref<MoonPhasesGM> gm;

    // The manager is given the address of `record`, not a copy, so the record must stay alive as
    // long as the board is used.
    void Load(const ScriptableMoonPhases& record) {
        m.Load("Moon Phases", [this, &record](Node& canvas) {
            Node& activity = m.w->CreateNode("Activity", &canvas);
            auto& manager = activity.AddComponent<MoonPhasesGM>();
            for (int i = 0; i < 8; ++i) {
                // The centres run from -840 (i = 0) to 840 (i = 7) in steps of 240. With boxes 200
                // wide that leaves gaps of 40, so a tap on one phase cannot land on its neighbour.
                Node& phase = m.AddBox(canvas, std::string("Phase") + std::to_string(i + 1),
                                       {-840.f + 240 * i, 0}, {200, 200}, DragWorld::Hit::None);
                MoonPhasesGM* gm = &manager;
                // `i` is captured by value because the loop is over long before a tap comes. The
                // bindings count from 1: Phase1 sends 1 and Phase8 sends 8.
                phase.AddComponent<Button>().onClick.AddListener([gm, i] { gm->MoonPhaseClick(i + 1); });
                manager.moonPhases.emplace_back(&phase);
            }
            for (const char* side : {"Right", "Left"}) {
                Node& panel = m.w->CreateNode(std::string(side) + "Panel", &canvas);
                // Both panels start hidden, so one that is shown later was opened by the manager.
                // PanelShown climbs from the text to its parent, which means the label has to sit
                // directly in the panel.
                panel.SetActive(false);
                Text& text = m.AddLabel(panel, "Description", -300);
                (std::string(side) == "Right" ? manager.descriptionRight : manager.descriptionLeft) = &text;
            }
            Node& next = m.AddBox(canvas, "Next", {800, -450}, {150, 150}, DragWorld::Hit::None);
            next.SetActive(false);
            manager.nextButton = &next;
            manager.topicText = &m.AddLabel(canvas, "Topic", 480);
            manager.questionText = &m.AddLabel(canvas, "Question", 380);
            manager.scriptableMoonPhase = &record;
            gm = &manager;
        });
    }
    // `n` counts from 1 like MoonPhaseClick, hence the subtraction: Tap(4) presses moonPhases[3].
    // The result of the world's tap is passed on so that the tests can assert it.
    bool Tap(int n) { return m.w.Tap(*gm->moonPhases[static_cast<std::size_t>(n - 1)]); }
    enum class Side { Right, Left };
    bool PanelShown(Side side) {
        return (side == Side::Right ? gm->descriptionRight : gm->descriptionLeft)
            ->node()
            .parent()
            ->activeSelf();
    }
};

// Uses phases 4 and 5 because they lie on either side of the change of panel: the fourth is
// described at the right, the fifth at the left.
TEST(MoonPhasesGM, ATapEnlargesThePhaseSpeaksItsNameAndDescribesItOnItsSide) {
    PhasesBoard b;
    const ScriptableMoonPhases& record = MoonRecord(b.m);
    b.Load(record);
    EXPECT_EQ(b.gm->topicText->text, "The moon");
    EXPECT_EQ(b.gm->questionText->text, "Tap each phase.");
    EXPECT_TRUE(b.m.fin->activeSelf());  // the Fin button is left as authored
    ASSERT_TRUE(b.Tap(4));
    EXPECT_TRUE(b.PanelShown(PhasesBoard::Side::Right));
    EXPECT_FALSE(b.PanelShown(PhasesBoard::Side::Left));
    EXPECT_EQ(b.gm->descriptionRight->text, "About Waxing gibbous");
    // An assertion, not an expectation: the next line reads element 0, which must not happen when
    // nothing is sounding.
    ASSERT_EQ(b.m.Sounding(2).size(), 1u);
    EXPECT_EQ(b.m.Sounding(2)[0], record.PhasesOfTheMoon[3]->voiceOver[0]);
    Node& phase = *b.gm->moonPhases[3];
    // Two samples follow the scale: about 1.5 after 0.25 s, past the final size, then exactly 1.3
    // at 0.55 s, when the animation has settled.
    b.m.w.Advance(0.25);
    EXPECT_NEAR(phase.rect().localScale.x, 1.5f, 0.05f);
    b.m.w.Advance(0.3);
    EXPECT_FLOAT_EQ(phase.rect().localScale.x, 1.3f);  // and stays enlarged
    // The second tap has to close the right panel as well as open the left one.
    ASSERT_TRUE(b.Tap(5));
    EXPECT_FALSE(b.PanelShown(PhasesBoard::Side::Right));
    EXPECT_TRUE(b.PanelShown(PhasesBoard::Side::Left));
    EXPECT_EQ(b.gm->descriptionLeft->text, "About Full moon");
}

TEST(MoonPhasesGM, TheNextButtonComesOnceEveryPhaseHasBeenTapped) {
    PhasesBoard b;
    b.Load(MoonRecord(b.m));
    // As many taps as there are phases, but all on one phase. A manager that counted taps instead
    // of different phases would show the next button here.
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(b.Tap(2));
    EXPECT_FALSE(b.gm->nextButton->activeSelf());
    for (int n = 1; n <= 8; ++n) {
        // Checked before the tap, so in the last round seven phases are done and the button must
        // still be hidden. Phase 2 was already tapped above and adds nothing new.
        EXPECT_FALSE(b.gm->nextButton->activeSelf()) << n;
        ASSERT_TRUE(b.Tap(n));
    }
    EXPECT_TRUE(b.gm->nextButton->activeSelf());
}

// With six phases in the record the buttons at index 6 and 7 go away, and the six that are left
// must be enough to bring the next button.
TEST(MoonPhasesGM, ARecordWithoutEightPhasesHidesTheRestAndTheNextButtonStillComes) {
    PhasesBoard b;
    b.Load(MoonRecord(b.m, 6));
    EXPECT_TRUE(b.m.LogContains("Moon Phases: \"moon\" has 6 PhasesOfTheMoonInfo for 8 phase buttons"));
    EXPECT_FALSE(b.gm->moonPhases[6]->activeSelf());
    EXPECT_FALSE(b.gm->moonPhases[7]->activeSelf());
    b.gm->MoonPhaseClick(9);  // a binding past the phases is reported, not read
    EXPECT_TRUE(b.m.LogContains("Moon Phases: no moon phase 9"));
    for (int n = 1; n <= 6; ++n) ASSERT_TRUE(b.Tap(n));
    EXPECT_TRUE(b.gm->nextButton->activeSelf());
}

// "PatternsOfTheMoon": eight places on a ring, a tray of phases made from the template.
struct PatternsBoard {
    // Registers the template the tray's phases are made from. It has to be in the world before
    // Load, and the move hands the node over, so `choice` is not used afterwards.
    explicit PatternsBoard(std::uint32_t seed = 1234) : m("science", 3, seed) {
        auto choice = m.w->MakeDetachedNode("MoonPhaseChoice");
        choice->rect().sizeDelta = {150, 150};
        choice->AddComponent<Image>();
        choice->AddComponent<MoonPhaseHandler>();
        m.w->AddTemplate("Prefabs/MoonPhaseChoice", std::move(choice));
    }
    DragWorld m;
    Ref<MoonPatternsGM> gm;

    void Load(const ScriptableMoonPhases& record) {
        m.Load("PatternsOfTheMoon", [this, &record](Node& canvas) {
            Node& ring = m.w->CreateNode("Ring", &canvas);
            Node& end = m.w->CreateNode("Placed", &canvas);
            Node& tray = m.w->CreateNode("Tray", &canvas);
            tray.rect().anchoredPosition = {0, -400};
            tray.rect().sizeDelta = {1400, 180};
            // A cell is as large as the template's node. Even eight cells would need 8 * 150 + 7 *
            // 20 = 1340 of the tray's 1400 width, so the phases stay in one row.
            auto& grid = tray.AddComponent<GridLayoutGroup>();
            grid.cellSize = {150, 150};
            grid.spacing = {20, 0};
            Node& activity = m.w->CreateNode("Activity", &canvas);
            auto& manager = activity.AddComponent<MoonPatternsGM>();
            for (int k = 0; k < 8; ++k)
                manager.moonLocations.emplace_back(&m.AddBox(ring, "Place" + std::to_string(k),
                                                             {-770.f + 220 * k, 150}, {180, 180},
                                                             DragWorld::Hit::Area));
            manager.moonChoicesParent = &tray;
            manager.moonChoicesLayout = &grid;
            manager.moonEndLocation = &end;
            manager.moonPhases = &record;
            gm = &manager;
        });
        // World positions in the tray are settled only after this step; a test that records a
        // phase's home position relies on it.
        m.w.Step();  // the tray's first layout
    }
    // Reads the tray's children afresh in sibling order. An accepted phase is moved to another
    // parent, so a list taken earlier is out of date after a correct drop.
    std::vector<MoonPhaseHandler*> Tray() {
        std::vector<MoonPhaseHandler*> out;
        for (std::size_t i = 0; i < gm->moonChoicesParent->ChildCount(); ++i)
            out.push_back(gm->moonChoicesParent->Child(i)->GetComponent<MoonPhaseHandler>());
        return out;
    }
    // Searches kNames rather than the names of the nodes, since a clue place is renamed to its
    // phase while the nodes were created as "Place0" and so on. A name that is not in the list
    // falls back to place 0.
    Node& PlaceOf(const std::string& name) {
        for (int k = 0; k < 8; ++k)
            if (std::string(kNames[k]) == name) return *gm->moonLocations[static_cast<std::size_t>(k)];
        return *gm->moonLocations[0];
    }
    // An open place carries a MoonEnd and a clue does not, so the answer means something only
    // after Load.
    bool IsClue(int k) { return !gm->moonLocations[static_cast<std::size_t>(k)]->GetComponent<MoonEnd>(); }
};

// The number of clues depends on the seed, so several seeds are tried, each with its own world,
// until both 2 and 3 have come up.
TEST(MoonPatternsGM, TwoOrThreeCluesAndATrayOfTheOtherPhasesEndingWithTheLastPlaced) {
    std::set<int> seen;
    // Stops as soon as both counts are in `seen`. If twelve seeds gave only one of them, the
    // comparison after the loop would fail.
    for (std::uint32_t seed = 1; seed <= 12 && seen.size() < 2; ++seed) {
        SCOPED_TRACE(seed);
        PatternsBoard b(seed);
        const ScriptableMoonPhases& record = MoonRecord(b.m);
        b.Load(record);
        const int clues = b.gm->cluesIndex;
        ASSERT_TRUE(clues == 2 || clues == 3);
        seen.insert(clues);
        EXPECT_FALSE(b.m.fin->activeSelf());
        EXPECT_EQ(b.gm->maxCorrect, 8 - clues);
        EXPECT_EQ(static_cast<int>(b.Tray().size()), 8 - clues);
        int clueCount = 0;
        for (int k = 0; k < 8; ++k) {
            Node& place = *b.gm->moonLocations[static_cast<std::size_t>(k)];
            if (!b.IsClue(k)) continue;
            ++clueCount;
            EXPECT_EQ(place.name(), kNames[k]);
            EXPECT_EQ(place.GetComponent<Image>()->sprite, record.PhasesOfTheMoon[k]->imageAsset);
        }
        EXPECT_EQ(clueCount, clues);
        int placed = 0;
        // Each accepted phase leaves the tray for moonEndLocation, which is what brings the loop
        // to its end.
        while (!b.Tray().empty()) {
            MoonPhaseHandler* phase = b.Tray().front();
            ASSERT_TRUE(b.m.w.Drag(phase->node(), b.PlaceOf(phase->moonPhaseName)));
            ++placed;
            EXPECT_FALSE(phase->enabled());
            EXPECT_EQ(phase->node().parent(), b.gm->moonEndLocation.get());
            EXPECT_EQ(phase->node().WorldPosition().xy(),
                      b.PlaceOf(phase->moonPhaseName).WorldPosition().xy());
            EXPECT_TRUE(b.m.LogContains("correct: " + std::to_string(placed)));
            // The end panel must come with the last phase and not before: with 2 clues it is
            // expected at placed == 6.
            EXPECT_EQ(b.m.EndPanels(), placed == 8 - clues ? 1 : 0);
        }
        EXPECT_TRUE(b.m.LogContains("We are done?"));
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3}));
}

TEST(MoonPatternsGM, EachOfTheEightPlacesTakesOnlyItsOwnPhaseAndARejectedPhaseKeepsItsSlot) {
    PatternsBoard b;
    b.Load(MoonRecord(b.m));
    // Finds the first clue; the search ends because a board has at least two.
    int clue = 0;
    while (!b.IsClue(clue)) ++clue;
    std::vector<int> targets;
    for (int k = 0; k < 8; ++k)
        if (!b.IsClue(k)) targets.push_back(k);
    // The bound keeps a phase that is never accepted from looping forever. Normally the empty tray
    // ends the loop first, after five or six rounds.
    for (std::size_t i = 0; i < 8; ++i) {
        std::vector<MoonPhaseHandler*> tray = b.Tray();
        if (tray.empty()) break;
        // Taken from the middle, since a rejected phase that was merely put back at the end of the
        // tray would go unnoticed if it had been last. With six phases this is index 3, with two
        // behind it.
        MoonPhaseHandler* phase = tray[tray.size() / 2];
        const int slot = phase->node().SiblingIndex();
        const Vec3 home = phase->node().WorldPosition();
        // On a clue place and on another phase's place: back to its slot with the wrong sound.
        // Another phase's place, filled or still open.
        Node* other = nullptr;
        // Picks the first open place of a different name: usually targets[0], or targets[1] when
        // targets[0] is the phase's own.
        for (int k : targets)
            if (!other && kNames[k] != phase->moonPhaseName)
                other = b.gm->moonLocations[static_cast<std::size_t>(k)].get();
        ASSERT_NE(other, nullptr);
        for (Node* wrong : {b.gm->moonLocations[static_cast<std::size_t>(clue)].get(), other}) {
            ASSERT_TRUE(b.m.w.Drag(phase->node(), *wrong));
            EXPECT_EQ(b.m.Effect(), b.m.wrongSFX);
            EXPECT_EQ(phase->node().parent(), b.gm->moonChoicesParent.get());
            EXPECT_EQ(phase->node().SiblingIndex(), slot);
            EXPECT_EQ(phase->node().WorldPosition(), home);
        }
        // Accepted after two refusals, so a wrong drop neither disables the phase nor uses up its
        // place.
        ASSERT_TRUE(b.m.w.Drag(phase->node(), b.PlaceOf(phase->moonPhaseName)));
        EXPECT_EQ(b.m.Effect(), b.m.correctSFX);
    }
    EXPECT_EQ(b.gm->correctAnswers, b.gm->maxCorrect);
    EXPECT_EQ(b.m.EndPanels(), 1);
}

TEST(MoonPatternsGM, PhasesOfTheSameNameShareTheirPlacesOneEach) {
    PatternsBoard b;
    // The cast is sound because MoonRecord makes the object as non-const and only returns it as
    // const. The change has to come before Load, while no manager has read the record.
    auto& record = const_cast<ScriptableMoonPhases&>(MoonRecord(b.m));
    for (auto& phase : record.PhasesOfTheMoon) phase = record.PhasesOfTheMoon[0];  // eight new moons
    b.Load(record);
    std::vector<Node*> targets;
    for (int k = 0; k < 8; ++k)
        if (!b.IsClue(k)) targets.push_back(b.gm->moonLocations[static_cast<std::size_t>(k)].get());
    // The first phase goes to the last target; the next finds that place filled.
    MoonPhaseHandler* first = b.Tray()[0];
    // Any open place fits by name, so the one under the pointer has to be filled, not the first
    // that matches.
    ASSERT_TRUE(b.m.w.Drag(first->node(), *targets.back()));
    EXPECT_FALSE(first->enabled());
    MoonPhaseHandler* second = b.Tray()[0];
    ASSERT_TRUE(b.m.w.Drag(second->node(), *targets.back()));
    // Still enabled: the name is right, but the place is taken. The drop on the free first target
    // then succeeds.
    EXPECT_TRUE(second->enabled());
    ASSERT_TRUE(b.m.w.Drag(second->node(), *targets.front()));
    EXPECT_FALSE(second->enabled());
}

TEST(MoonPatternsGM, ARecordWithoutEightPhasesHidesThePlacesWithoutOneAndCanBeFinished) {
    PatternsBoard b;
    b.Load(MoonRecord(b.m, 7));
    EXPECT_TRUE(b.m.LogContains("PatternsOfTheMoon: \"moon\" has 7 PhasesOfTheMoon for 8 places"));
    EXPECT_FALSE(b.gm->moonLocations[7]->activeSelf());
    // The place without a phase counts neither as a clue nor as an answer: 2 clues leave 5 phases
    // to place, 3 leave 4.
    EXPECT_EQ(b.gm->maxCorrect, 7 - b.gm->cluesIndex);
    while (!b.Tray().empty()) {
        MoonPhaseHandler* phase = b.Tray().front();
        ASSERT_TRUE(b.m.w.Drag(phase->node(), b.PlaceOf(phase->moonPhaseName)));
    }
    EXPECT_EQ(b.m.EndPanels(), 1);
}

}  // namespace
}  // namespace talvo::drag_drop_test
