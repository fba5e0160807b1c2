/*
 * Builds scenes and templates from pack files and checks the live nodes, or checks the files
 * without playing them and compares the problems found. Tests that play register the component
 * types on a TestWorld, install the loaded store, ask for a scene and step the world; the nodes
 * can be inspected after that step. Tests that check give CheckScenes a bare World with platform
 * and fixture types registered. The order matters in both: a component type not yet registered is
 * reported as unknown. WriteQuizPack supplies the faultless pack that several tests share or
 * alter.
 */
#include <gtest/gtest.h>

#include "activities/multiple_choice/multiple_choice.h"
#include "pack_fixture.h"
#include "platform/layer/platform_types.h"
#include "support/test_world.h"

namespace talvo {
namespace {

// Writes a pack whose scene uses many of the authoring features at once: nested templates,
// overrides, records, assets and bindings with each sort of argument. It must stay free of errors
// and warnings, because one test expects an empty problem list from it and another counts exactly
// the two warnings it adds itself.
void WriteQuizPack(const TempPack& pack) {
    pack.WritePackFile(R"(["Quiz", "Other"])", "Quiz");
    pack.WritePng("images/p.png", 2, 2, 0x0000ffff);
    pack.Write("audio/c.ogg", std::string(50, 'x'));
    pack.Write("records/c1.json", R"({"type": "ScriptableMCChoice", "id": "c1", "item": ["Cat"],
        "voiceOver": ["audio/c.ogg"]})");
    pack.Write("records/c2.json", R"({"type": "ScriptableMCChoice", "id": "c2", "item": ["Rock"],
        "voiceOver": ["audio/c.ogg"]})");
    pack.Write("records/c3.json", R"({"type": "ScriptableMCChoice", "id": "c3", "item": ["Chair"],
        "voiceOver": ["audio/c.ogg"]})");
    // The answer "cat" matches the item "Cat" of c1. Three choices are needed because the scene's
    // Quiz has three buttons; with fewer, the scene check warns.
    pack.Write("records/q1.json",
               R"({"type": "ScriptableMCQuestionnaireThreeChoices", "id": "q1", "answer": "cat",
        "questionVO": ["audio/c.ogg"], "scriptableMCChoice": ["c1", "c2", "c3"]})");
    // The scene names this holder, and the holder names q1. The scene check follows that chain to
    // compare the number of choices with the number of buttons.
    pack.Write("records/h1.json", R"({"type": "ScriptableHolderMCQuestionnaireThreeChoices", "id": "h1",
        "instruction": "audio/c.ogg", "mCQuestionnaire_3_ChoicesHolder": ["q1"]})");
    pack.Write("records/praise.json", R"({"type": "ScriptableCongratulations", "id": "praise",
        "congratulatoryText": "Well done"})");
    // The target "." is the node carrying the button, so each copy of the template must call its
    // own Counter. The Label child starts as "?", which shows whether an instance has overridden
    // it.
    pack.Write("templates/Prefabs/AnswerButton.json", R"({"name": "AnswerButton", "tag": "Answer",
        "rect": {"size": [300, 120]},
        "components": [{"type": "TestButton", "onClick": [{"target": ".", "type": "Counter", "method": "Bump"}]},
                       {"type": "Counter"}],
        "children": [{"name": "Label", "components": [{"type": "Label", "text": "?"}]}]})");
    // A template inside a template: the inner AnswerButton keeps its tag and size, and takes the
    // new name Home.
    pack.Write("templates/Prefabs/NavigationBar.json", R"({"name": "NavigationBar",
        "components": [{"type": "Label", "text": "nav"}],
        "children": [{"template": "Prefabs/AnswerButton", "name": "Home"}]})");
    pack.Write("scenes/Other.json", R"({"nodes": [{"name": "Only"}]})");
    // A path starting with "/" begins at the scene's roots. Without it, Activity's "Question" and
    // "Answers/Answer1" name nodes beside Activity under GameCanvas, not its children. On Answer3
    // the TestButton entry changes the button the template already brings instead of adding a
    // second one. Scorer's four bindings pass a text, a record, a sound and a component.
    pack.Write("scenes/Quiz.json", R"({"scene": "Quiz", "nodes": [
      {"name": "GameCanvas", "tag": "GameCanvas", "children": [
        {"template": "Prefabs/NavigationBar"},
        {"name": "Question", "rect": {"position": [0, 300], "size": [1600, 160], "anchorMin": [0, 0.5]},
         "components": [{"type": "Label", "fontSize": 72, "color": "#ff000080"}]},
        {"name": "Answers", "children": [
          {"template": "Prefabs/AnswerButton", "name": "Answer1",
           "overrides": {"Label": {"components": [{"type": "Label", "text": "Cat"}]}}},
          {"template": "Prefabs/AnswerButton", "name": "Answer2", "active": false},
          {"template": "Prefabs/AnswerButton", "name": "Answer3",
           "components": [{"type": "TestButton", "interactable": false,
                           "onClick": [{"target": "/Scorer", "method": "Add", "arg": 5}]}]}]},
        {"name": "Activity", "components": [{"type": "Quiz",
          "choiceButtonHandlers": ["Answers/Answer1", "Answers/Answer2", "Answers/Answer3"],
          "question": "Question", "finButton": "/Fin", "science_3": ["h1"], "congratulationsSpeeches": ["praise"],
          "picture": "images/p.png", "clip": "audio/c.ogg", "mode": "Busy", "spot": [1, 2],
          "padding": {"left": 4}, "words": ["a", "b"]}]}]},
      {"name": "Fin", "tag": "Fin", "active": false},
      {"name": "Scorer", "components": [{"type": "Counter"}, {"type": "TestButton", "onClick": [
        {"target": ".", "method": "Say", "arg": "hello"},
        {"target": ".", "method": "Pick", "arg": {"record": "c1"}},
        {"target": ".", "method": "Hear", "arg": "audio/c.ogg"},
        {"target": ".", "method": "From", "arg": {"component": "/GameCanvas/Question"}}]}]}]})");
}

TEST(SceneBuilding, AnInstalledPackBuildsItsScenesWithFieldsPathsTemplatesAndBindings) {
    TempPack pack;
    WriteQuizPack(pack);
    LoadedPack loaded(pack);
    ASSERT_FALSE(loaded.problems().HasErrors()) << Dump(loaded.problems());
    // Declared after the loaded pack, so it is destroyed before it, and the store outlives the
    // world it was installed in.
    TestWorld tw;
    RegisterFixtureTypes(tw->types());
    // Installing hands the world the build list and the means to build its scenes; no scene is
    // active from the pack until one is asked for.
    loaded.store->Install(tw.world());
    EXPECT_EQ(tw->scenes().BuildList(), (std::vector<std::string>{"Quiz", "Other"}));
    ASSERT_NE(tw->scenes().LoadAsync("Quiz"), nullptr);
    // The load is asynchronous: the scene asked for above is the active one after a step.
    tw.Step();
    ASSERT_EQ(tw->activeScene().name(), "Quiz");
    EXPECT_EQ(tw->activeScene().buildIndex(), 0);
    // The roots come in file order, so indexes 0, 1 and 2 are GameCanvas, Fin and Scorer
    // throughout this test.
    auto& roots = tw->activeScene().Roots();
    ASSERT_EQ(roots.size(), 3u);
    Node* canvas = roots[0].get();
    EXPECT_EQ(canvas->tag(), "GameCanvas");
    EXPECT_FALSE(roots[1]->activeSelf());

    Node* question = canvas->Find("Question");
    ASSERT_NE(question, nullptr);
    // The file's short keys map onto the rect's own fields: position to anchoredPosition and size
    // to sizeDelta.
    EXPECT_EQ(question->rect().anchoredPosition, (Vec2{0, 300}));
    EXPECT_EQ(question->rect().sizeDelta, (Vec2{1600, 160}));
    EXPECT_EQ(question->rect().anchorMin, (Vec2{0, 0.5f}));
    EXPECT_EQ(question->rect().anchorMax, (Vec2{0.5f, 0.5f})) << "unwritten rect fields keep their defaults";
    auto* label = question->GetComponent<FxLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->fontSize, 72);
    EXPECT_FLOAT_EQ(label->color.r, 1);
    EXPECT_FLOAT_EQ(label->color.g, 0);
    // The last two digits of #ff000080 are the alpha: 0x80 is 128, so about 0.502.
    EXPECT_NEAR(label->color.a, 128 / 255.0, 1e-6);

    auto* quiz = canvas->Find("Activity")->GetComponent<FxQuiz>();
    ASSERT_NE(quiz, nullptr);
    ASSERT_EQ(quiz->choiceButtonHandlers.size(), 3u);
    // Order matters, since handler i must be the button of Answer i+1. Answer2 is inactive and
    // must be found all the same.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(quiz->choiceButtonHandlers[i].get(),
                  canvas->Find("Answers/Answer" + std::to_string(i + 1))->GetComponent<FxButton>());
    // The same kind of path fills two kinds of field: question receives the Label component on the
    // node, while finButton receives the node itself.
    EXPECT_EQ(quiz->question.get(), label);
    EXPECT_EQ(quiz->finButton.get(), roots[1].get());
    ASSERT_EQ(quiz->science_3.size(), 1u);
    EXPECT_EQ(quiz->science_3[0], loaded.store->Find<ScriptableHolderMCQuestionnaireThreeChoices>("h1"));
    // Assets are shared: the component points at the store's own sprite, not at a second copy of
    // the picture.
    EXPECT_EQ(quiz->picture, loaded.store->FindSprite("images/p.png"));
    EXPECT_EQ(quiz->clip, loaded.store->FindClip("audio/c.ogg"));
    EXPECT_EQ(quiz->mode, FxMode::Busy);
    // Two numbers are enough for a three-part vector; the missing z stays 0.
    EXPECT_EQ(quiz->spot, (Vec3{1, 2, 0}));
    EXPECT_EQ(quiz->padding.left, 4);
    EXPECT_EQ(quiz->words, (std::vector<std::string>{"a", "b"}));

    // Template instances: names, overrides, and bindings that point into each copy.
    Node* home = canvas->Find("NavigationBar/Home");
    // Home lies two templates deep, so its tag and size prove that nested templates are expanded
    // with their own values.
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->tag(), "Answer");
    EXPECT_EQ(home->rect().sizeDelta, (Vec2{300, 120}));
    Node* a1 = canvas->Find("Answers/Answer1");
    Node* a2 = canvas->Find("Answers/Answer2");
    Node* a3 = canvas->Find("Answers/Answer3");
    EXPECT_EQ(a1->Find("Label")->GetComponent<FxLabel>()->text, "Cat");
    EXPECT_EQ(a2->Find("Label")->GetComponent<FxLabel>()->text, "?");
    EXPECT_FALSE(a2->activeSelf());
    // Invoking the first copy's event must leave the second copy's counter at 0. A binding tied to
    // the template instead of the copy would fail here.
    a1->GetComponent<FxButton>()->onClick.Invoke();
    EXPECT_EQ(a1->GetComponent<FxCounter>()->total, 1);
    EXPECT_EQ(a2->GetComponent<FxCounter>()->total, 0);
    EXPECT_FALSE(a3->GetComponent<FxButton>()->interactable);
    // Invoke goes straight to the event, so the button's interactable flag, false here, does not
    // hold the binding back.
    a3->GetComponent<FxButton>()->onClick.Invoke();
    EXPECT_EQ(a3->GetComponent<FxCounter>()->total, 0) << "authored bindings replace the template's";
    auto* scorer = roots[2]->GetComponent<FxCounter>();
    // The 5 comes from Answer3's binding alone, as Scorer's own button has not been invoked yet.
    EXPECT_EQ(scorer->total, 5);

    // One call runs the four bindings, each leaving its mark in a different field, so a wrong
    // conversion of one argument shows up by itself.
    roots[2]->GetComponent<FxButton>()->onClick.Invoke();
    EXPECT_EQ(scorer->said, "hello");
    EXPECT_EQ(scorer->picked, loaded.store->Find<ScriptableMCChoice>("c1"));
    EXPECT_EQ(scorer->heard, loaded.store->FindClip("audio/c.ogg"));
    // The component argument names just a node, yet the method receives the Label found on it.
    EXPECT_EQ(scorer->sender, label);
    // The message reads the first log line, which is evaluated when the check fails and so never
    // on an empty log.
    EXPECT_TRUE(tw.log().Lines().empty()) << tw.log().Lines().front().text;

    // The scene can be loaded again: every build makes fresh nodes from the parsed files.
    tw->scenes().LoadAsync("Other");
    // The node pointers taken above belong to the scene now being left. From here on, nodes are
    // fetched again from the active scene.
    tw.Step();
    EXPECT_EQ(tw->activeScene().Roots().at(0)->name(), "Only");
    // Scenes can also be asked for by their place in the build list; 0 is Quiz.
    tw->scenes().LoadAsync(0);
    tw.Step();
    // Finding "Cat" again shows that the override is applied on this build too and was not used up
    // by the first.
    EXPECT_EQ(tw->activeScene().Roots().at(0)->Find("Answers/Answer1/Label")->GetComponent<FxLabel>()->text,
              "Cat");
}

TEST(SceneBuilding, GameCodeInstantiatesPackTemplatesOnFirstUse) {
    TempPack pack;
    WriteQuizPack(pack);
    LoadedPack loaded(pack);
    TestWorld tw;
    RegisterFixtureTypes(tw->types());
    loaded.store->Install(tw.world());
    // Other holds a single plain node and uses no template, so building it gives the world no
    // reason to have met NavigationBar before the next call.
    tw->scenes().LoadAsync("Other");
    tw.Step();
    Node* bar = tw->Instantiate("Prefabs/NavigationBar", tw->activeScene().Roots()[0].get());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetComponent<FxLabel>()->text, "nav");
    // A name the pack does not have gives null and an error in the log, so callers must be ready
    // for null.
    EXPECT_EQ(tw->Instantiate("Prefabs/Missing"), nullptr);
    EXPECT_TRUE(tw.log().HasError("Missing template 'Prefabs/Missing'"));
}

TEST(SceneBuilding, ProblemsMetWhilePlayingGoToTheLogAndTheSceneStillBuilds) {
    TempPack pack;
    pack.WritePackFile(R"(["S"])", "S");
    pack.Write("scenes/S.json",
               R"({"nodes": [{"name": "A", "components": [{"type": "Nope"}, {"type": "Label"}]}]})");
    // CheckScenes is not called here, so the unknown component is first met while the scene is
    // being built.
    LoadedPack loaded(pack);
    TestWorld tw;
    RegisterFixtureTypes(tw->types());
    loaded.store->Install(tw.world());
    tw->scenes().LoadAsync("S");
    tw.Step();
    EXPECT_TRUE(tw.log().HasError(
        R"(scenes/S.json: /nodes/0/components/0/type: error: expected a registered component type, found "Nope")"));
    // The unknown component is skipped by itself: its node is still made, and the Label listed
    // after it is still attached.
    ASSERT_EQ(tw->activeScene().Roots().size(), 1u);
    EXPECT_NE(tw->activeScene().Roots()[0]->GetComponent<FxLabel>(), nullptr);
}

// One row of the scene fault table. The nodes text is pasted into the scene file unquoted, so it
// may be any JSON value, even one that is no array.
struct BadSceneCase {
    const char* name;
    const char* nodes;  // the "nodes" array of scenes/S.json
    const char* problem;
};

TEST(SceneChecking, EveryFaultIsReportedWithFileJsonPathExpectedAndFound) {
    // Positions in the paths count from 0, so onClick/0/arg under components/1 is the argument of
    // the first binding on the node's second component. A fault in a template is reported against
    // the template's own file, as the row with Prefabs/Loop shows, and not against the scene that
    // uses it.
    const BadSceneCase cases[] = {
        {"unknown component type", R"([{"name": "A", "components": [{"type": "Nope"}]}])",
         R"(scenes/S.json: /nodes/0/components/0/type: error: expected a registered component type, found "Nope")"},
        {"unknown field", R"([{"name": "A", "components": [{"type": "Label", "txt": "x"}]}])",
         R"(scenes/S.json: /nodes/0/components/0/txt: error: expected a field of Label (text, fontSize, color), found "txt")"},
        {"wrong value type", R"([{"name": "A", "components": [{"type": "Label", "fontSize": "big"}]}])",
         R"(scenes/S.json: /nodes/0/components/0/fontSize: error: expected a number, found "big")"},
        {"unknown node key", R"([{"name": "A", "colour": 1}])",
         R"(scenes/S.json: /nodes/0/colour: error: expected a key of a node (name, tag, active, rect, components, children), found "colour")"},
        {"missing name", R"([{"tag": "T"}])",
         "scenes/S.json: /nodes/0/name: error: expected the node's name, found nothing"},
        {"wrong rect value", R"([{"name": "A", "rect": {"size": [1]}}])",
         "scenes/S.json: /nodes/0/rect/size: error: expected [x, y], found an array of 1"},
        {"missing node", R"([{"name": "A", "components": [{"type": "Quiz", "question": "Nowhere"}]}])",
         R"(scenes/S.json: /nodes/0/components/0/question: error: expected the path of a node with a Label or null, found "Nowhere" (no such node))"},
        {"node without the component",
         R"([{"name": "A", "components": [{"type": "Quiz", "question": "."}]}])",
         R"(scenes/S.json: /nodes/0/components/0/question: error: expected the path of a node with a Label or null, found ".", a node without one)"},
        {"list element without the component",
         R"([{"name": "A", "components": [{"type": "Quiz", "choiceButtonHandlers": ["B", "C"]}]}, {"name": "B", "components": [{"type": "TestButton"}]}, {"name": "C"}])",
         R"(scenes/S.json: /nodes/0/components/0/choiceButtonHandlers/1: error: expected the path of a node with a TestButton or null, found "C", a node without one)"},
        {"missing record", R"([{"name": "A", "components": [{"type": "Quiz", "science_3": ["nope"]}]}])",
         R"(scenes/S.json: /nodes/0/components/0/science_3/0: error: expected the id of a ScriptableHolderMCQuestionnaireThreeChoices record or null, found "nope" (no record has this id))"},
        {"missing asset", R"([{"name": "A", "components": [{"type": "Quiz", "picture": "images/x.png"}]}])",
         R"(scenes/S.json: /nodes/0/components/0/picture: error: expected an image path in the pack or null, found "images/x.png" (no such file in the pack))"},
        {"unknown method",
         R"([{"name": "A", "components": [{"type": "Counter"}, {"type": "TestButton", "onClick": [{"target": ".", "type": "Counter", "method": "Nope"}]}]}])",
         R"(scenes/S.json: /nodes/0/components/1/onClick/0/method: error: expected a method of Counter (Add, Say, Pick, Hear, From, Bump), found "Nope")"},
        {"wrong argument",
         R"([{"name": "A", "components": [{"type": "Counter"}, {"type": "TestButton", "onClick": [{"target": ".", "method": "Add", "arg": "five"}]}]}])",
         R"(scenes/S.json: /nodes/0/components/1/onClick/0/arg: error: expected a whole number, found "five")"},
        {"missing argument",
         R"([{"name": "A", "components": [{"type": "Counter"}, {"type": "TestButton", "onClick": [{"target": ".", "method": "Say"}]}]}])",
         "scenes/S.json: /nodes/0/components/1/onClick/0/arg: error: expected a text, found nothing"},
        {"argument record missing",
         R"([{"name": "A", "components": [{"type": "Counter"}, {"type": "TestButton", "onClick": [{"target": ".", "method": "Pick", "arg": {"record": "x"}}]}]}])",
         R"(scenes/S.json: /nodes/0/components/1/onClick/0/arg/record: error: expected a record id, found "x" (no record has this id))"},
        {"argument record of the wrong type",
         R"([{"name": "A", "components": [{"type": "Counter"}, {"type": "TestButton", "onClick": [{"target": ".", "method": "Pick", "arg": "flow"}]}]}])",
         R"(/onClick/0/arg: error: expected the id of a ScriptableMCChoice record, found "flow")"},
        {"binding to a missing node",
         R"([{"name": "A", "components": [{"type": "TestButton", "onClick": [{"target": "B", "method": "Bump"}]}]}])",
         R"(scenes/S.json: /nodes/0/components/0/onClick/0/target: error: expected the path of the node to call, found "B" (no such node))"},
        {"binding to a node without the method",
         R"([{"name": "A", "components": [{"type": "TestButton", "onClick": [{"target": ".", "method": "Bump"}]}]}])",
         R"(scenes/S.json: /nodes/0/components/0/onClick/0/method: error: expected a method of a component on ".", found "Bump" (no component there has it))"},
        {"sender to a method without a component",
         R"([{"name": "A", "components": [{"type": "Counter"}, {"type": "TestButton", "onClick": [{"target": ".", "method": "Add", "source": "sender"}]}]}])",
         R"(/onClick/0/source: error: expected "static": Add takes a whole number, found "sender")"},
        {"unknown template", R"([{"template": "Prefabs/None"}])",
         R"(scenes/S.json: /nodes/0/template: error: expected the resource path of a file in templates/, found "Prefabs/None" (no such template))"},
        {"override of a missing node",
         R"([{"template": "Prefabs/Btn", "overrides": {"Lable": {"active": false}}}])",
         R"(scenes/S.json: /nodes/0/overrides/Lable: error: expected the path of a node inside Prefabs/Btn, found "Lable" (no such node))"},
        {"patch of a missing component",
         R"([{"template": "Prefabs/Btn", "components": [{"type": "Label", "index": 2}]}])",
         "scenes/S.json: /nodes/0/components/0/index: error: expected the index of a Label on this instance, "
         "found 2 (it has fewer)"},
        {"template that holds itself", R"([{"template": "Prefabs/Loop"}])",
         R"(templates/Prefabs/Loop.json: /children/0/template: error: expected a template that does not hold itself, found "Prefabs/Loop")"},
        {"nodes not an array", R"({"name": "A"})",
         "scenes/S.json: /nodes: error: expected an array of nodes, found an object"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The pack is rebuilt for each row, since a row is a different scenes/S.json.
        TempPack pack;
        pack.WritePackFile(R"(["S"])", "S");
        // Gives the wrong-type argument row a real record to name: "flow" exists, but it is not
        // the ScriptableMCChoice that Pick takes.
        pack.Write("records/flow.json", R"({"type": "ScriptableFlow", "id": "flow", "gameCategory": "math",
            "gameFlowIndex": 1, "nameOfScenesInFlow": ["S"]})");
        // The template for the override and patch rows. It has one TestButton on its root and its
        // Label on a child, so neither "Lable" nor a Label at index 2 of the root can be found.
        pack.Write("templates/Prefabs/Btn.json", R"({"name": "Btn", "components": [{"type": "TestButton"}],
            "children": [{"name": "Label", "components": [{"type": "Label"}]}]})");
        // This template holds itself. It is present for every row, so its own fault may stand
        // beside the one sought; searching for a message, not counting, allows for that.
        pack.Write("templates/Prefabs/Loop.json",
                   R"({"name": "Loop", "children": [{"template": "Prefabs/Loop"}]})");
        pack.Write("scenes/S.json", std::string(R"({"nodes": )") + c.nodes + "}");
        LoadedPack loaded(pack);
        // A bare World is enough, because checking reads the files against the registered types
        // and no scene is played.
        World world;
        RegisterPlatformTypes(world.types());
        RegisterFixtureTypes(world.types());
        // The faults are added to the same list that loading filled, so the list has to be read
        // after this call.
        loaded.store->CheckScenes(world);
        EXPECT_TRUE(loaded.problems().Mentions(c.problem)) << Dump(loaded.problems());
    }
}

TEST(SceneChecking, UnreadableAndTooDeepFilesAreReportedWithoutACrash) {
    TempPack pack;
    pack.WritePackFile(R"(["S", "Deep"])", "S");
    pack.Write("scenes/S.json", "{\"nodes\": [\n  {\"name\": \"A\",,}\n]}");
    std::string deep = R"({"name": "n0")";
    // Each pass opens one more child inside the last, from n1 to n79. With n0 that makes 80 nested
    // nodes, well past the limit of 64.
    for (int i = 1; i < 80; ++i) deep += R"(, "children": [{"name": "n)" + std::to_string(i) + "\"";
    // Closes the 79 children and their arrays. The brace of n0 is left open and is closed together
    // with the scene when the file is written.
    for (int i = 1; i < 80; ++i) deep += "}]";
    pack.Write("scenes/Deep.json", R"({"nodes": [)" + deep + "}]}");
    LoadedPack loaded(pack);
    World world;
    RegisterPlatformTypes(world.types());
    RegisterFixtureTypes(world.types());
    loaded.store->CheckScenes(world);
    const ProblemList& p = loaded.problems();
    EXPECT_TRUE(
        p.Mentions("scenes/S.json: line 2, column 16: error: expected valid JSON, found syntax error"))
        << Dump(p);
    // Just the start of the path is compared, so the test does not depend on the exact level at
    // which the checker stops.
    EXPECT_TRUE(p.Mentions("scenes/Deep.json: /nodes/0/children/0/")) << Dump(p);
    EXPECT_TRUE(p.Mentions("error: expected nodes at most 64 deep, found a deeper node")) << Dump(p);
    EXPECT_FALSE(p.Mentions("pack.json")) << "an unreadable scene is still known by its file name";
}

TEST(SceneChecking, ComponentRulesWarnOfEmptyPraiseAndShortAnswerLists) {
    TempPack pack;
    // Supplies the whole quiz; the write that follows replaces its q1 record on disk before
    // anything is loaded.
    WriteQuizPack(pack);
    // A question with two choices on a board of three buttons.
    pack.Write("records/q1.json",
               R"({"type": "ScriptableMCQuestionnaireThreeChoices", "id": "q1", "answer": "cat",
        "questionVO": ["audio/c.ogg"], "scriptableMCChoice": ["c1", "c2"]})");
    // No scene uses this template, and it must still be checked, since game code can instantiate
    // templates by name.
    pack.Write("templates/Prefabs/CongratulatoryPanel.json", R"({"name": "Panel",
        "components": [{"type": "Quiz", "congratulationsSpeeches": []}]})");
    LoadedPack loaded(pack);
    World world;
    RegisterPlatformTypes(world.types());
    RegisterFixtureTypes(world.types());
    loaded.store->CheckScenes(world);
    const ProblemList& p = loaded.problems();
    // Both findings are warnings: the pack stays playable, unlike one with a broken reference.
    EXPECT_EQ(p.ErrorCount(), 0) << Dump(p);
    // The warning belongs to the record but depends on the scene, so it names both. Activity is
    // child 3 of GameCanvas, after the navigation bar, the question and the answers; its three
    // handlers are set against the two choices of q1.
    EXPECT_TRUE(p.Mentions(
        "records/q1.json: /scriptableMCChoice: warning: expected at least 3 entries, one per button "
        "of Quiz (scenes/Quiz.json /nodes/0/children/3/components/0/choiceButtonHandlers), found 2"))
        << Dump(p);
    EXPECT_TRUE(p.Mentions(
        "templates/Prefabs/CongratulatoryPanel.json: /components/0/congratulationsSpeeches: warning: "
        "expected at least one ScriptableCongratulations record, found an empty list"))
        << Dump(p);
    // Exactly two, so the changed question is not reported twice and the untouched parts of the
    // quiz add nothing.
    EXPECT_EQ(p.WarningCount(), 2) << Dump(p);
}

TEST(SceneChecking, AGoodPackHasNoProblems) {
    TempPack pack;
    WriteQuizPack(pack);
    LoadedPack loaded(pack);
    World world;
    RegisterPlatformTypes(world.types());
    RegisterFixtureTypes(world.types());
    loaded.store->CheckScenes(world);
    // Covers the loading step too, since both steps write to one list.
    EXPECT_TRUE(loaded.problems().All().empty()) << Dump(loaded.problems());
}

}  // namespace
}  // namespace talvo

#include "platform/layer/draw_list_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace talvo {
namespace {

TEST(SceneBuilding, TheLayersWidgetsLoadFromFilesAndDraw) {
    TempPack pack;
    pack.WritePackFile(R"(["MC"])", "MC");
    pack.WritePng("images/button.png", 4, 4, 0xffffffff);
    // Image has a field of its own called type, so its component type is given under "component"
    // and "type" is left free for "Filled". The binding to /Activity cannot be resolved inside the
    // template, which causes the one error expected below.
    pack.Write("templates/Prefabs/AnswerButton.json",
               R"({"name": "AnswerButton", "rect": {"size": [600, 200]},
        "components": [{"component": "Image", "sprite": "images/button.png", "type": "Filled", "fillAmount": 0.5},
                       {"type": "Button", "onClick": [{"target": "/Activity", "method": "Bump"}]}],
        "children": [{"name": "Label", "components": [{"type": "Text", "fontSize": 56, "alignment": "MiddleLeft"}]}]})");
    // Each answer repeats the Button with its own onClick. Written in the scene, the same
    // "/Activity" starts at the scene's roots and finds the Counter; the overrides change nothing
    // but the label texts.
    pack.Write("scenes/MC.json", R"({"nodes": [
      {"name": "GameCanvas", "tag": "GameCanvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
       "children": [
        {"name": "Question", "rect": {"position": [0, 300], "size": [1600, 160]},
         "components": [{"type": "Text", "text": "Which one is living?", "fontSize": 72, "color": "#1F2A5A"}]},
        {"name": "Answers", "rect": {"size": [1900, 220]},
         "components": [{"type": "HorizontalLayoutGroup", "spacing": 60, "padding": {"left": 10}}],
         "children": [
          {"template": "Prefabs/AnswerButton", "name": "Answer1",
           "components": [{"type": "Button", "onClick": [{"target": "/Activity", "method": "Bump"}]}],
           "overrides": {"Label": {"components": [{"type": "Text", "text": "Cat"}]}}},
          {"template": "Prefabs/AnswerButton", "name": "Answer2",
           "components": [{"type": "Button", "onClick": [{"target": "/Activity", "method": "Bump"}]}],
           "overrides": {"Label": {"components": [{"type": "Text", "text": "Rock"}]}}}]}]},
      {"name": "Activity", "components": [{"type": "Counter"}]}]})");
    LoadedPack loaded(pack);
    TestWorld tw;
    RegisterFixtureTypes(tw->types());
    // Checking uses a world apart from the one that plays. This one needs the platform types
    // registered by hand, while the TestWorld below builds the widgets with just the fixture types
    // added.
    World checking;
    RegisterPlatformTypes(checking.types());
    RegisterFixtureTypes(checking.types());
    loaded.store->CheckScenes(checking);
    // A template's paths stay inside it: the scene wires the copies' buttons to its nodes.
    ASSERT_EQ(loaded.problems().ErrorCount(), 1) << Dump(loaded.problems());
    EXPECT_TRUE(loaded.problems().Mentions(
        R"(templates/Prefabs/AnswerButton.json: /components/1/onClick/0/target: error: expected the path of the node to call, found "/Activity" (no such node))"));

    // The pack is installed in spite of the template's error, because the scene replaces the
    // binding that caused it.
    loaded.store->Install(tw.world());
    tw->scenes().LoadAsync("MC");
    tw.Step(2);
    Node* canvas = tw->FindWithTag("GameCanvas");
    ASSERT_NE(canvas, nullptr);
    auto* layout = canvas->Find("Answers")->GetComponent<HorizontalLayoutGroup>();
    ASSERT_NE(layout, nullptr);
    EXPECT_FLOAT_EQ(layout->spacing, 60);
    Node* answer1 = canvas->Find("Answers/Answer1");
    auto* image = answer1->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite, loaded.store->FindSprite("images/button.png"));
    // Confirms that "type" was read as a field of Image here and not as the name of a component.
    EXPECT_EQ(image->type, ImageType::Filled);
    auto* label = answer1->Find("Label")->GetComponent<Text>();
    EXPECT_EQ(label->text, "Cat");
    // The override wrote the text alone, so the alignment set in the template must survive: a
    // patch changes the fields it names and leaves the others.
    EXPECT_EQ(label->alignment, TextAlignment::MiddleLeft);
    // Both copies call the one Counter on Activity, so the total of 2 also shows that neither
    // binding ran twice.
    answer1->GetComponent<Button>()->onClick.Invoke();
    canvas->Find("Answers/Answer2")->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(tw->activeScene().Roots()[1]->GetComponent<FxCounter>()->total, 2);

    // Carries the test through to drawing: the same world is turned into draw commands, and the
    // text ones are picked out.
    DrawList list = BuildDrawList(tw.world());
    std::vector<std::string> texts;
    for (auto& c : list.commands)
        if (c.kind == DrawCommand::Kind::Text) texts.push_back(c.text);
    // The order is that of the nodes in the scene, the question before the answers and Answer1
    // before Answer2.
    EXPECT_EQ(texts, (std::vector<std::string>{"Which one is living?", "Cat", "Rock"}));
}

TEST(SceneChecking, AReferenceToAnUnregisteredBaseTypeNamesItReadably) {
    // Graphic is only a base class: the message must still name it, not its mangled symbol.
    TempPack pack;
    pack.WritePackFile(R"(["S"])", "S");
    // The path "." does resolve, to node A itself, but A carries a Button and no Graphic. The
    // message is therefore about the missing component and not about a missing node.
    pack.Write("scenes/S.json",
               R"({"nodes": [{"name": "A", "components": [{"type": "Button", "targetGraphic": "."}]}]})");
    LoadedPack loaded(pack);
    World world;
    RegisterPlatformTypes(world.types());
    RegisterFixtureTypes(world.types());
    loaded.store->CheckScenes(world);
    EXPECT_TRUE(loaded.problems().Mentions(
        R"(scenes/S.json: /nodes/0/components/0/targetGraphic: error: expected the path of a node with a Graphic or null, found ".", a node without one)"))
        << Dump(loaded.problems());
}

}  // namespace
}  // namespace talvo
