/*
 * Checks the shared activity helpers against one small scene whose manager holds lists of content
 * holders. The constructor registers scenes and a panel template and then starts the world on
 * StartScreen. Selection tests go through Enter, which selects a one-scene flow, lets it load,
 * sets the repeat counter and refills the lists; only then do they ask ContentSelection for a row,
 * a holder or a list and read the log. The welcome, end panel and walk tests load the activity
 * scene directly, without a flow. The text tests at the end need no world.
 */
#include <gtest/gtest.h>

#include "activities/kit/activity_start.h"
#include "activities/kit/comparison_words.h"
#include "activities/kit/content_selection.h"
#include "activities/kit/end_panel.h"
#include "activities/kit/holder_walk.h"
#include "activities/kit/string_format_fixer.h"
#include "activities/kit/welcome_hand_over.h"
#include "activities/kit/welcome_manager.h"
#include "flow/flow_fixture.h"
#include "platform/core/node.h"

namespace talvo {
namespace {

// Holds just the one field that ChooseItems copies; the id quoted in error lines comes from
// Record.
struct KitHolder : Record {
    std::vector<int> items;
};

/// A manager with three lists and a table that uses every kind of row.
class KitManager : public Component {
  public:
    using Holder = KitHolder;
    // The pointers are borrowed: they lead to the fixture's holders or to a test's local ones, and
    // the manager frees none of them.
    std::vector<const Holder*> math_44, math_2, eng_1, science_3;
};

using Row = SelectionRow<KitManager>;
// Math 44 has a row of its own, while math with another index, such as 3, drops to the
// kAnyFlowIndex row. English has no such fallback, so index 8 finds no row. The rows also differ
// in what they take: the first holder, the one at the repeat counter, or the whole list.
const Row kTable[] = {
    {ActivityCategory::Math, 44, "math_44", &KitManager::math_44, HolderAt::First, InstructionHandOver::Yes},
    {ActivityCategory::Math, kAnyFlowIndex, "math_2", &KitManager::math_2, HolderAt::RepeatCounter,
     InstructionHandOver::No},
    {ActivityCategory::English, 7, "eng_1", &KitManager::eng_1, HolderAt::RepeatCounter,
     InstructionHandOver::No},
    {ActivityCategory::Science, kAnyFlowIndex, "science_3", &KitManager::science_3, HolderAt::WholeList,
     InstructionHandOver::No},
};

class ActivityKitTest : public ::testing::Test {
  protected:
    ActivityKitTest() {
        f.AddScenes({"StartScreen", "MathSelectionScreen"});
        // This builder runs when the scene is loaded, so `manager` is unset until then and
        // afterwards points at the component of the latest load.
        f.AddScene("MCQuestionnaireThreeChoices", [this](World& w, Node& canvas) {
            w.CreateNode("Fin", &canvas).SetTag("Fin");
            w.CreateNode("Welcome", &canvas).AddComponent<WelcomeManager>();
            manager = &w.CreateNode("Activity", &canvas).AddComponent<KitManager>();
        });
        auto panel = f.world().MakeDetachedNode("CongratulatoryPanel");
        panel->SetTag("CongratulatoryPanel");
        // An uneven position, so that a panel placed at some default spot cannot pass for one that
        // kept its authored layout.
        panel->rect().anchoredPosition = {12, 34};
        f.world().AddTemplate("Prefabs/CongratulatoryPanel", std::move(panel));
        f.Start("StartScreen");
    }

    /// The activity scene as appearance `counter` of a flow of `category` and `flowIndex`.
    void Enter(const std::string& category, int flowIndex, int counter) {
        // The flow has to settle before the lists are touched, because `manager` refers to the
        // component that this load builds.
        f.gm().SetupSelectedFlow(f.MakeFlow(category, flowIndex, {"MCQuestionnaireThreeChoices"}));
        f.Settle();
        // Written after the load, so the test's counter stands whatever the start of the flow
        // stored for this scene.
        f.gm().repeatableScenesDict["MCQuestionnaireThreeChoices"] = counter;
        for (auto* list : {&manager->math_44, &manager->math_2, &manager->eng_1, &manager->science_3}) {
            // All the lists get the same three holders in the same order, so a position means the
            // same holder whichever row is taken.
            list->clear();
            for (KitHolder& h : holders) list->push_back(&h);
        }
        // Comes last, so that lines logged by the load itself do not enter a test's error count.
        f.log().Clear();
    }
    // Counts lines of level Error only; lines of other levels pass unnoticed.
    int Errors() {
        int n = 0;
        for (const LogLine& line : f.log().Lines()) n += line.level == LogLevel::Error ? 1 : 0;
        return n;
    }
    /// The position of the chosen holder, or -1.
    int Chosen(const SelectedContent<KitManager>& c) {
        // Compares addresses, so a holder outside the array gives -1 just as a null one does.
        for (int i = 0; i < 3; ++i)
            if (c.holder == &holders[i]) return i;
        return -1;
    }

    FlowFixture f;
    // Declared after `f`, so this reference is destroyed before the world it points into.
    Ref<KitManager> manager;
    KitHolder holders[3];
};

// Begin does more than look things up: it also switches the Fin node off. In a scene that has
// neither object both results come back empty, so a caller has to test them before use.
TEST_F(ActivityKitTest, StartFindsAndHidesFinAndFindsTheWelcomePanel) {
    f.world().scenes().LoadAsync("MCQuestionnaireThreeChoices");
    f.Settle();
    ActivityStart found = ActivityStart::Begin(f.world());
    ASSERT_TRUE(found.finButton);
    EXPECT_FALSE(found.finButton->activeSelf());
    ASSERT_TRUE(found.welcomeManager);
    EXPECT_EQ(found.welcomeManager->node().name(), "Welcome");

    f.world().scenes().LoadAsync("StartScreen");
    f.Settle();
    ActivityStart none = ActivityStart::Begin(f.world());
    EXPECT_FALSE(none.finButton);
    EXPECT_FALSE(none.welcomeManager);
}

TEST_F(ActivityKitTest, OneRoutineReadsTheTableByCategoryFlowIndexAndCounter) {
    struct Case {
        const char* category;
        int flowIndex;
        int counter;
        const char* list;  // the row taken, "" for none
        int holder;        // the position taken, -1 for none
        bool instruction;
    };
    // With three holders in each list, math 3 at counter 1 takes position 1 of math_2, while math
    // 44 takes position 0 although its counter is 2.
    const Case cases[] = {
        {"math", 44, 2, "math_44", 0, true},        // the first holder whatever the counter
        {"math", 3, 1, "math_2", 1, false},         // any other flow index: the fallback row
        {"english", 7, 2, "eng_1", 2, false},       // a row without a fallback
        {"english", 8, 0, "", -1, false},           // no row for this flow index: one error line
        {"science", 3, 1, "science_3", -1, false},  // the whole list, no holder
    };
    for (const Case& c : cases) {
        Enter(c.category, c.flowIndex, c.counter);
        SelectedContent<KitManager> chosen = ContentSelection::Choose(*manager, std::span<const Row>(kTable));
        EXPECT_STREQ(chosen.row ? chosen.row->listName : "", c.list) << c.category << " " << c.flowIndex;
        EXPECT_EQ(Chosen(chosen), c.holder) << c.category << " " << c.flowIndex;
        EXPECT_EQ(chosen.HandsOverInstruction(), c.instruction) << c.category << " " << c.flowIndex;
        // Holder and list are alternatives: the science row fills `list` and leaves no holder, and
        // the other rows do the reverse.
        EXPECT_EQ(chosen.list != nullptr, std::string(c.category) == "science");
        // Checked in both directions: the line must appear for english 8 and must be absent in the
        // other cases.
        EXPECT_EQ(f.log().HasError("MCQuestionnaireThreeChoices: no content list for flow index 8"),
                  c.flowIndex == 8);
        EXPECT_FALSE(f.log().Has("Missing category"));
    }
}

// An entry in the flow's content takes the place of the holder the table would pick, but the row
// still decides the rest, such as whether the instruction is handed over.
TEST_F(ActivityKitTest, ContentTheFlowNamesReplacesTheTablesHolderAndKeepsItsRow) {
    KitHolder named;
    named.id = "lesson/named";
    ScriptableImageAssets otherKind;
    otherKind.id = "lesson/picture";
    ScriptableContentList items;
    items.id = "lesson/items";
    items.items = {&named, &otherKind, &holders[2]};
    struct Case {
        const char* name;
        const char* category;
        int flowIndex;
        const Record* entry;
        const char* list;  // the row kept
        int holder;        // the table's holder taken, -1 for none (or the named one)
        bool namedTaken;
        bool instruction;
        int errors;
    };
    // All cases run at counter 1, so wherever the table decides, position 1 is the result. English
    // 8 matches no row by index, yet the named holder is played under the category's row and the
    // missing-list error stays away. Art has no row to keep, so its named holder is not taken. An
    // entry of another kind costs one error; a null entry falls back silently.
    const Case cases[] = {
        {"named holder", "math", 44, &named, "math_44", -1, true, true, 0},
        {"no row for the index", "english", 8, &named, "eng_1", -1, true, false, 0},
        {"category without rows", "art", 2, &named, "", -1, false, false, 0},
        {"another kind", "math", 3, &otherKind, "math_2", 1, false, false, 1},
        {"null entry", "math", 3, nullptr, "math_2", 1, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enter(c.category, c.flowIndex, 1);
        // The flow is handed out as const, and Enter selects a new one for each case, so the
        // content can only be set here, after Enter and before Choose.
        auto* flow = const_cast<ScriptableFlow*>(f.gm().SelectedFlow());
        flow->contentOfScenesInFlow = {c.entry};
        SelectedContent<KitManager> chosen = ContentSelection::Choose(*manager, std::span<const Row>(kTable));
        EXPECT_STREQ(chosen.row ? chosen.row->listName : "", c.list);
        EXPECT_EQ(chosen.holder == &named, c.namedTaken);
        // Chosen gives -1 for the named holder as well as for none, so the table position is
        // compared only when the table decided.
        if (!c.namedTaken) {
            EXPECT_EQ(Chosen(chosen), c.holder);
        }
        EXPECT_EQ(chosen.HandsOverInstruction(), c.instruction);
        EXPECT_EQ(Errors(), c.errors);
        if (c.errors) {
            EXPECT_TRUE(
                f.log().HasError("MCQuestionnaireThreeChoices: the flow names \"lesson/picture\", "
                                 "which this scene's activity does not read; its table decides"));
        }
    }
    // A whole-list row plays a named list of items; items of another kind drop out.
    Enter("science", 3, 0);
    const_cast<ScriptableFlow*>(f.gm().SelectedFlow())->contentOfScenesInFlow = {&items};
    SelectedContent<KitManager> whole = ContentSelection::Choose(*manager, std::span<const Row>(kTable));
    ASSERT_NE(whole.list, nullptr);
    // The item of another kind leaves a null in its place instead of shortening the list. The
    // third item therefore stays at index 2, and code reading the list has to expect nulls.
    EXPECT_EQ(*whole.list, (std::vector<const KitHolder*>{&named, nullptr, &holders[2]}));
    // The flow names content for its own scene only: a scene loaded by hand plays its table.
    Enter("math", 3, 1);
    auto* flow = const_cast<ScriptableFlow*>(f.gm().SelectedFlow());
    // Renaming the flow's only scene means the active scene is no longer part of the flow, so
    // `named` is ignored and counter 1 leads to position 1.
    flow->nameOfScenesInFlow = {"Story"};
    flow->contentOfScenesInFlow = {&named};
    EXPECT_EQ(Chosen(ContentSelection::Choose(*manager, std::span<const Row>(kTable))), 1);
}

TEST_F(ActivityKitTest, CategoriesAreComparedExactlyAndOnlyTableCategoriesSpeak) {
    // This row accepts any flow index, so a null row below can only be due to the category.
    const Row mathOnly[] = {kTable[1]};
    for (const char* category : {"Math", "", "art"}) {
        Enter(category, 44, 0);
        EXPECT_EQ(ContentSelection::Choose(*manager, std::span<const Row>(mathOnly)).row, nullptr);
        EXPECT_EQ(f.log().Count("Missing category"), 1) << category;
    }
    // A manager without content for the category: nothing chosen, nothing logged.
    Enter("english", 44, 0);
    // English is a known category that this table lacks, which is a normal case and stays silent,
    // unlike the unrecognised words above.
    EXPECT_EQ(ContentSelection::Choose(*manager, std::span<const Row>(mathOnly)).row, nullptr);
    EXPECT_TRUE(f.log().Lines().empty());
}

TEST_F(ActivityKitTest, ACounterBeyondTheListOrAGapIsOneErrorAndNoRead) {
    // Valid positions are 0 to 2. Counter 3 is one past the end and counter 1 meets the gap made
    // below; both end in the same message.
    for (int counter : {3, 1}) {
        Enter("math", 2, counter);
        manager->math_2[1] = nullptr;  // a gap in the authored list
        SelectedContent<KitManager> chosen = ContentSelection::Choose(*manager, std::span<const Row>(kTable));
        EXPECT_EQ(chosen.holder, nullptr);
        EXPECT_EQ(Errors(), 1);
        EXPECT_TRUE(f.log().HasError("MCQuestionnaireThreeChoices: math_2 has no content holder at " +
                                     std::to_string(counter) + " (it holds 3)"));
    }
    // A scene without a counter entry plays its first holder and says so.
    Enter("math", 2, 0);
    // A missing entry is not the same as a counter of 0: both lead to position 0, but only the
    // missing one is logged.
    f.gm().repeatableScenesDict.erase("MCQuestionnaireThreeChoices");
    EXPECT_EQ(Chosen(ContentSelection::Choose(*manager, std::span<const Row>(kTable))), 0);
    EXPECT_TRUE(f.log().HasError(
        "MCQuestionnaireThreeChoices: no repeat counter for this scene; its first holder is used"));
}

TEST_F(ActivityKitTest, ChooseItemsCopiesTheHolderAndResetsTheIndex) {
    Enter("math", 2, 1);
    // The list stores pointers to the holders, so filling one after Enter is enough for the
    // manager to see it.
    holders[1].items = {4, 5};
    holders[1].id = "holders/second";
    // Old content and a non-zero index, so that the replacement and the reset both show.
    std::vector<int> selected = {9};
    int index = 3;
    ContentSelection::ChooseItems(*manager, std::span<const Row>(kTable), &KitHolder::items, selected, index);
    EXPECT_EQ(selected, (std::vector<int>{4, 5}));
    EXPECT_EQ(index, 0);
    selected.push_back(6);  // the copy is the manager's own
    EXPECT_EQ(holders[1].items.size(), 2u);

    // Counter 0 leads to the holder whose items were never filled. `selected` still holds 4, 5 and
    // 6 at this point, so the check also proves that old items are cleared and not played again.
    Enter("math", 2, 0);  // an empty holder
    ContentSelection::ChooseItems(*manager, std::span<const Row>(kTable), &KitHolder::items, selected, index);
    EXPECT_TRUE(selected.empty());
    EXPECT_TRUE(f.log().HasError("MCQuestionnaireThreeChoices: holder \"\" of math_2 has no items"));
}

TEST_F(ActivityKitTest, TheInstructionIsHandedOverWhileAllowed) {
    f.world().scenes().LoadAsync("MCQuestionnaireThreeChoices");
    f.Settle();
    WelcomeManager* welcome = ActivityStart::FindWelcomeManager(f.world()).get();
    const AudioClip* first = f.MakeClip("audio/one.ogg", 1);
    const AudioClip* second = f.MakeClip("audio/two.ogg", 1);
    // An allowance that the call itself lowers: the first hand-over takes it from 1 to 0, and the
    // second then changes nothing.
    int once = 1;
    WelcomeHandOver::HandInstruction(first, welcome, once);
    WelcomeHandOver::HandInstruction(second, welcome, once);
    EXPECT_EQ(welcome->InstructionsVO(), first);
    EXPECT_EQ(once, 0);
    // The first clip of the list is returned and also stored on the welcome panel. An empty list
    // returns null without touching the stored clip.
    EXPECT_EQ(WelcomeHandOver::TakeQuestionClip({second, first}, nullptr, welcome), second);
    EXPECT_EQ(WelcomeHandOver::TakeQuestionClip({}, nullptr, welcome), nullptr);
    EXPECT_EQ(welcome->QuestionVO(), second);  // an item without a clip keeps the last one
}

TEST_F(ActivityKitTest, OneEndPanelUnderTheGameCanvas) {
    f.world().scenes().LoadAsync("MCQuestionnaireThreeChoices");
    f.Settle();
    EXPECT_FALSE(EndPanel::Shown(f.world()));
    EXPECT_NE(EndPanel::ShowOnce(f.world()), nullptr);
    // Null tells the caller that the panel was already up, so only the first routine gets a panel
    // to work with.
    EXPECT_EQ(EndPanel::ShowOnce(f.world()), nullptr);  // a second routine reaching the end
    std::vector<Node*> panels = f.world().FindAllWithTag("CongratulatoryPanel");
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0]->parent(), f.world().FindWithTag("GameCanvas"));
    EXPECT_EQ(panels[0]->rect().anchoredPosition, (Vec2{12, 34}));  // the authored layout, inside the canvas
    EXPECT_TRUE(EndPanel::Shown(f.world()));
}

TEST_F(ActivityKitTest, TheHolderWalkBuildsEachSetThenEndsOnce) {
    f.world().scenes().LoadAsync("MCQuestionnaireThreeChoices");
    f.Settle();
    // Advance moves this index itself. With 3 sets it goes from 0 to 1 to 2, and the third call
    // finds no further set and shows the end panel. Later calls still answer Ended but add no
    // second panel.
    int set = 0;
    EXPECT_EQ(HolderWalk::Advance(f.world(), set, 3), HolderWalk::Step::NextSet);
    EXPECT_EQ(set, 1);
    EXPECT_EQ(HolderWalk::Advance(f.world(), set, 3), HolderWalk::Step::NextSet);
    EXPECT_FALSE(EndPanel::Shown(f.world()));
    EXPECT_EQ(HolderWalk::Advance(f.world(), set, 3), HolderWalk::Step::Ended);
    EXPECT_EQ(HolderWalk::Advance(f.world(), set, 3), HolderWalk::Step::Ended);
    EXPECT_EQ(f.world().FindAllWithTag("CongratulatoryPanel").size(), 1u);
}

TEST(ActivityKitText, FormatFixerTurnsEscapePairsIntoTabsAndLineBreaks) {
    // In the input, `\\n` is two characters, a backslash and an n; the expected text holds one
    // real line break.
    EXPECT_EQ(stringFormatFixer("a\\nb"), "a\nb");
    EXPECT_EQ(stringFormatFixer("\\tone\\n\\ttwo"), "\tone\n\ttwo");
    // A backslash before a letter other than n or t stays as it is.
    EXPECT_EQ(stringFormatFixer("plain text, a\\b"), "plain text, a\\b");
    // The input is two backslashes and an n. The second backslash pairs with the n and the first
    // is kept, so a doubled backslash does not protect the pair.
    EXPECT_EQ(stringFormatFixer("\\\\n"), "\\\n");
}

// Only the exact signs for less and greater become words; other text, including a doubled sign, is
// returned unchanged.
TEST(ActivityKitText, ComparisonButtonsAnswerWithWords) {
    EXPECT_EQ(ComparisonWords::AnswerOf("<"), "lessThan");
    EXPECT_EQ(ComparisonWords::AnswerOf(">"), "greaterThan");
    EXPECT_EQ(ComparisonWords::AnswerOf("="), "=");
    EXPECT_EQ(ComparisonWords::AnswerOf("<<"), "<<");
}

}  // namespace
}  // namespace talvo
