/*
 * Plays the two basket-sorting activities through simulated pointer drags and checks what is
 * accepted, when it counts and when the end panel appears. Each board struct makes its content
 * with Set, builds the scene in Load, and then drops things by their key. Content and starting
 * indexes must be in place before Load, because the activity picks its set as it starts. Time
 * moves only when a test steps or advances it, so the waits can be checked against the clip
 * lengths: 1 second for pictures unless a test asks otherwise, half a second for words.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "activities/drag_drop/drag_to_the_basket_gm.h"
#include "activities/drag_drop/drag_words_to_basket_gm.h"
#include "drag_drop_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/grid_layout_group.h"
#include "support/ui_scene.h"

namespace talvo::drag_drop_test {
namespace {

using PictureSet = ScriptableDragToTheBasketChoices;
using WordSet = ScriptableDragTheWordsToBasketChoices;
using WordHolder = ScriptableDragTheWordsToBasketChoicesHolder;

// "DragToTheBasket": a basket at the right and a row of things at the bottom.
struct PicturesBoard {
    DragWorld m{"science", 6};
    Ref<DragToTheBasketGM> gm;
    Ref<Node> basket;
    bool throughCamera = false;  // the canvas fills a camera's view: world units are not pixels

    const PictureSet* Set(const std::string& id, std::vector<std::string> names,
                          std::vector<std::string> answers, double clipSeconds = 1.0) {
        auto& set = m.Make<PictureSet>(id);
        set.topic = "Fruit";
        set.question = "Put the fruit in the basket.";
        set.questionClip = m.Clip(2);
        // A name of "-" puts a null entry in the list, which is different from an asset with an
        // empty name.
        for (auto& n : names)
            set.scriptableImageAssets.push_back(n == "-" ? nullptr : m.Asset(n, m.Clip(clipSeconds)));
        set.answers = std::move(answers);
        return &set;
    }
    void Load(std::vector<const PictureSet*> list, int things = 4, int counter = 0) {
        m.Load(
            "DragToTheBasket",
            [this, list, things](Node& canvas) {
                // This has to be done while the scene is being built, so a test sets throughCamera
                // before it calls Load.
                if (throughCamera) {
                    Canvas* c = canvas.GetComponent<Canvas>();
                    c->renderMode = CanvasRenderMode::ScreenSpaceCamera;
                    c->worldCamera = &ui_scene::AddCamera(m.w.world());
                    canvas.AddComponent<CanvasScaler>();
                }
                basket = &m.AddBasket(canvas);
                Node& board = m.w->CreateNode("Things", &canvas);
                Node& activity = m.w->CreateNode("Activity", &canvas);
                auto& manager = activity.AddComponent<DragToTheBasketGM>();
                // The things stand 220 apart in one row: the first at x -800, the second at -580,
                // the fourth at -140. Their node names follow this order, while their keys come
                // from the content.
                for (int i = 0; i < things; ++i)
                    manager.draggableObjects.emplace_back(&m.AddThing(board, "Thing" + std::to_string(i),
                                                                      {-800.f + 220 * i, -300},
                                                                      DragWorld::Thing::Picture));
                // The list is the one for science at index 6, which is how the board's DragWorld
                // is set up; the counter given to Load picks the entry in it.
                manager.sci_6 = list;
                manager.questionManager = m.replay;
                gm = &manager;
            },
            counter);
    }
    ObjManager& Thing(const std::string& key) {
        ObjManager* t = DragWorld::Thing(gm->draggableObjects, key);
        EXPECT_NE(t, nullptr) << key;
        return *t;
    }
    bool DropInBasket(const std::string& key) { return m.w.Drag(Thing(key).node(), *basket); }
};

TEST(DragToTheBasketGM, ShuffledThingsTakeTheSetAndTheQuestionGoesToTheReplayAndWelcome) {
    PicturesBoard b;
    const PictureSet* set = b.Set("fruit", {"Apple", "Banana", "Car", "Ball"}, {"Apple", "Banana"});
    b.Load({set});
    EXPECT_FALSE(b.m.fin->activeSelf());
    EXPECT_EQ(b.m.replay->QuestionClip(), set->questionClip);
    EXPECT_EQ(b.m.welcome->QuestionVO(), set->questionClip);
    // With two answers both are needed; the four-answer test below ends one short of its list.
    EXPECT_EQ(b.gm->maxCorrectObjects, 2);
    // Entry i lands on the i-th thing of the shuffled board, its picture and voice with it.
    for (int i = 0; i < 4; ++i) {
        ObjManager& thing = *b.gm->draggableObjects[i];
        // The check goes by position in the shuffled list, so it holds for whatever order the
        // shuffle gives.
        EXPECT_EQ(thing.ObjAnswer(), set->scriptableImageAssets[i]->objectName[0]);
        EXPECT_EQ(thing.node().GetComponent<Image>()->sprite, set->scriptableImageAssets[i]->imageAsset);
        EXPECT_EQ(thing.ObjVO(), set->scriptableImageAssets[i]->voiceOver[0]);
        EXPECT_EQ(thing.answers, set->answers);
    }
    // This depends on the fixed seed: a change in how many random numbers are drawn before the
    // shuffle can break it without the activity being wrong.
    EXPECT_NE(b.gm->draggableObjects[0]->node().name(), "Thing0");  // seed 1234 moves the first thing
}

TEST(DragToTheBasketGM, FourAnswersEndAfterTheThirdAcceptedThingWhenItsClipIsOver) {
    PicturesBoard b;
    // The answers are in lower case and the keys are not, and Car is a fifth thing that belongs to
    // no answer.
    b.Load(
        {b.Set("fruit", {"Apple", "Banana", "Grapes", "Pear", "Car"}, {"apple", "banana", "grapes", "pear"})},
        5);
    for (const char* key : {"Apple", "Banana"}) {
        ASSERT_TRUE(b.DropInBasket(key));
        EXPECT_FALSE(b.Thing(key).node().activeSelf());
        EXPECT_EQ(b.m.Effect(), b.m.correctSFX);
        // 1.5 seconds is longer than the 0.25 + 1 + 0.05 = 1.3 seconds a thing needs to count, so
        // each drop is settled before the next.
        b.m.w.Advance(1.5);
    }
    EXPECT_EQ(b.gm->currentCorrectObjects, 2);
    ASSERT_TRUE(b.DropInBasket("Grapes"));
    // The clip is spoken after 0.25 s, then 1 s and 0.05 s later the thing counts.
    b.m.w.Advance(0.3);
    ASSERT_EQ(b.m.Sounding(2).size(), 1u);
    EXPECT_EQ(b.m.Sounding(2)[0], b.Thing("Grapes").ObjVO());
    // The clock now stands 1.2 seconds after the drop, still short of 1.3, so no panel may show.
    b.m.w.Advance(0.9);
    EXPECT_EQ(b.m.EndPanels(), 0);
    // At 1.4 seconds the wait is over, and the third thing counts and ends the activity in the
    // same stretch.
    b.m.w.Advance(0.2);
    EXPECT_EQ(b.gm->currentCorrectObjects, 3);
    EXPECT_EQ(b.m.EndPanels(), 1);
    // The fourth still on the board ends nothing more.
    ASSERT_TRUE(b.DropInBasket("Pear"));
    b.m.w.Advance(1.5);
    EXPECT_EQ(b.m.EndPanels(), 1);
}

TEST(DragToTheBasketGM, DropsAreTestedInWorldUnitsThroughTheMainCamera) {
    PicturesBoard b;
    b.throughCamera = true;
    // Pear is an answer with no thing on the board. Car is an answer too, so when it stays visible
    // below, it is the place of the drop that was refused and not the thing.
    b.Load({b.Set("fruit", {"Apple", "Car"}, {"Apple", "Car", "Pear"})}, 2);
    ASSERT_TRUE(b.m.w.Drag(b.Thing("Car").node(), Vec2{960, 540}));
    EXPECT_TRUE(b.Thing("Car").node().activeSelf());
    ASSERT_TRUE(b.DropInBasket("Apple"));
    EXPECT_FALSE(b.Thing("Apple").node().activeSelf());
    // A small x shows that the camera setup took effect; if positions were still in pixels, the
    // drops above would not test the conversion.
    EXPECT_LT(std::abs(b.basket->WorldPosition().x), 20.f);  // world units, not pixels
}

TEST(DragToTheBasketGM, KeysAndAnswersCompareWithoutLetterCaseAndSpaces) {
    struct Case {
        const char* key;
        const char* answer;
        bool accepted;
    };
    // Case and spaces are dropped from both sides, so "Red  Apple" and "RedApple" both become
    // "redapple". A hyphen or an extra letter still makes a difference, and an empty answer
    // matches nothing.
    const Case cases[] = {
        {"Red Apple", "redapple", true},   {"RED APPLE", "red apple", true}, {"Red  Apple", "RedApple", true},
        {"Red Apple", "red-apple", false}, {"Apple", "apples", false},       {"Apple", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " / " + c.answer);
        PicturesBoard b;
        // Car is the second answer, so one accepted thing leaves the set unfinished and the count
        // can be read as 1.
        b.Load({b.Set("one", {c.key, "Car"}, {c.answer, "car"})}, 2);
        ASSERT_TRUE(b.DropInBasket(c.key));
        // An accepted thing is hidden and a refused one stays, so the expected visibility is the
        // opposite of accepted.
        EXPECT_EQ(b.Thing(c.key).node().activeSelf(), !c.accepted);
        EXPECT_EQ(b.m.Effect(), c.accepted ? b.m.correctSFX : b.m.wrongSFX);
        b.m.w.Advance(1.5);
        EXPECT_EQ(b.gm->currentCorrectObjects, c.accepted ? 1 : 0);
    }
}

TEST(DragToTheBasketGM, EveryOtherEndOfADragPutsTheThingBackAndCountsNothing) {
    struct Case {
        const char* what;
        // Each case brings its own gesture and returns whether it could be carried out, which the
        // loop asserts before it looks at the result.
        bool (*drag)(PicturesBoard&, Node& thing);
    };
    const Case cases[] = {
        {"over empty space",
         [](PicturesBoard& b, Node& t) {
             return b.m.w.Drag(t, Vec2{960, 800});
         }},
        {"over another thing",
         [](PicturesBoard& b, Node& t) { return b.m.w.Drag(t, b.Thing("Car").node()); }},
        {"a tap", [](PicturesBoard& b, Node& t) { return b.m.w.Tap(t); }},
        {"into the basket, not belonging",
         [](PicturesBoard& b, Node&) { return b.m.w.Drag(b.Thing("Ball").node(), *b.basket); }},
        {"over the basket, then the window lost focus",
         [](PicturesBoard& b, Node& t) {
             EventSystem& events = b.m.w->System<EventSystem>();
             // The events are sent by hand, one step apart, so that the drag is cancelled while
             // the pointer is over the basket and no release is ever sent. Apple is a right
             // answer, so only the cancel can explain its return.
             events.PointerDown(b.m.w.ScreenPoint(t));
             b.m.w.Step();
             events.PointerMove(b.m.w.ScreenPoint(*b.basket));
             b.m.w.Step();
             events.PointerCancel();
             b.m.w.Step();
             return true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PicturesBoard b;
        b.Load({b.Set("fruit", {"Apple", "Car", "Ball"}, {"Apple"})}, 3);
        // The thing to watch is chosen by the words "not belonging" in the case's text, so
        // rewording that case would make the test watch Apple instead.
        Node& thing = std::string(c.what).find("not belonging") != std::string::npos
                          ? b.Thing("Ball").node()
                          : b.Thing("Apple").node();
        // Taken before the gesture and compared exactly afterwards: the thing must return to its
        // own place, not merely near it.
        Vec3 before = thing.WorldPosition();
        ASSERT_TRUE(c.drag(b, thing));
        EXPECT_TRUE(thing.activeSelf());
        EXPECT_EQ(thing.WorldPosition(), before);
        // The wrong-answer sound is expected in each case, even for a tap or a cancelled drag.
        EXPECT_EQ(b.m.Effect(), b.m.wrongSFX);
        // Long enough for an accepted thing to have counted, so a count of 0 here is not just an
        // early reading.
        b.m.w.Advance(1.5);
        EXPECT_EQ(b.gm->currentCorrectObjects, 0);
        EXPECT_EQ(b.m.EndPanels(), 0);
    }
}

TEST(DragToTheBasketGM, AnAnswerNamedTwiceCountsTheThingTwice) {
    PicturesBoard b;
    // "Apple" and "apple" are the same once case is ignored, so the list has four answers but
    // names three things.
    b.Load({b.Set("fruit", {"Apple", "Banana", "Pear"}, {"Apple", "apple", "Banana", "Pear"})}, 3);
    ASSERT_TRUE(b.DropInBasket("Apple"));
    b.m.w.Advance(1.5);
    // One drop takes the count from 0 to 2. Banana then makes it 3, which ends the four-answer set
    // while Pear is still on the board.
    EXPECT_EQ(b.gm->currentCorrectObjects, 2);
    EXPECT_EQ(b.m.EndPanels(), 0);
    ASSERT_TRUE(b.DropInBasket("Banana"));
    b.m.w.Advance(1.5);
    EXPECT_EQ(b.m.EndPanels(), 1);
}

TEST(DragToTheBasketGM, ShortContentHidesThingsSaysWhatIsMissingAndCanStillBeFinished) {
    PicturesBoard b;
    // Entry 1 has no name, the board has a fourth thing with no entry, and Cherry is not there.
    b.Load({b.Set("fruit", {"Apple", "", "Banana"}, {"Apple", "Banana", "Cherry"})}, 4);
    // Apple and Banana remain; the thing for the nameless entry and the fourth thing, which has no
    // entry, are hidden.
    EXPECT_EQ(DragWorld::Shown(b.gm->draggableObjects), 2);
    EXPECT_TRUE(
        b.m.LogContains("DragToTheBasket: set \"fruit\": scriptableImageAssets entry 1 has no objectName"));
    EXPECT_TRUE(b.m.LogContains("DragToTheBasket: set \"fruit\" has no scriptableImageAssets entry 3"));
    // Cherry can never be dropped, so the target falls from 3 to the 2 answers present, and Banana
    // must end the activity below.
    EXPECT_TRUE(
        b.m.LogContains("DragToTheBasket: set \"fruit\": 2 of its 3 answers are things on the board"));
    ASSERT_TRUE(b.DropInBasket("Apple"));
    b.m.w.Advance(1.5);
    EXPECT_EQ(b.m.EndPanels(), 0);
    ASSERT_TRUE(b.DropInBasket("Banana"));
    b.m.w.Advance(1.5);
    EXPECT_EQ(b.m.EndPanels(), 1);
}

TEST(DragToTheBasketGM, ContentListsWithoutTheSetLeaveAnEmptyBoard) {
    struct Case {
        const char* category;
        int counter;
        const char* log;  // "" for none
    };
    // The first case asks for entry 1 of a list that holds one set. The second is a category this
    // activity has no list for, which passes in silence. The third shows that category names are
    // compared with letter case.
    const Case cases[] = {
        {"science", 1, "DragToTheBasket: sci_6"},
        {"math", 0, ""},
        {"Science", 0, "Missing category"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        PicturesBoard b;
        // Replaced before Load, so that the activity starts with the case's category.
        b.m.gm->selectedCategory = c.category;
        b.Load({b.Set("fruit", {"Apple", "Car"}, {"Apple"})}, 2, c.counter);
        EXPECT_EQ(DragWorld::Shown(b.gm->draggableObjects), 0);
        // An empty text means that silence is expected, so both kinds of message are checked to be
        // absent.
        if (*c.log) {
            EXPECT_TRUE(b.m.LogContains(c.log));
        } else {
            EXPECT_FALSE(b.m.LogContains("DragToTheBasket"));
            EXPECT_FALSE(b.m.LogContains("Missing category"));
        }
        EXPECT_EQ(b.m.EndPanels(), 0);
    }
}

// "DragTheWordsToBasket": word things in a grid under one parent.
struct WordsBoard {
    DragWorld m{"english", 2};
    Ref<DragWordsToBasketGM> gm;
    Ref<Node> basket;
    Ref<GridLayoutGroup> grid;
    // Load copies this into the manager, so a test that wants to begin at a later set changes it
    // first.
    int authoredHolderIndex = 0;

    const WordSet* Set(const std::string& id, std::vector<std::string> words,
                       std::vector<std::string> answers) {
        auto& set = m.Make<WordSet>(id);
        set.topic = "Words";
        set.question = "Which words are animals?";
        set.questionClip.push_back(m.Clip(2));
        // Each word gets its own half-second clip, which sets how long a dropped word takes to
        // count.
        for (auto& w : words) set.choices.push_back(m.Word(w, m.Clip(0.5)));
        set.answers = std::move(answers);
        return &set;
    }
    const WordHolder* Holder(const std::string& id, std::vector<const WordSet*> sets) {
        auto& h = m.Make<WordHolder>(id);
        h.dragTheWordsHolder = std::move(sets);
        return &h;
    }
    void Load(std::vector<const WordSet*> sets, std::vector<const WordHolder*> holders, int counter = 0,
              int things = 4) {
        m.Load(
            "DragTheWordsToBasket",
            [this, sets, holders, things](Node& canvas) {
                basket = &m.AddBasket(canvas);
                Node& board = m.w->CreateNode("Words", &canvas);
                board.rect().anchoredPosition = {-400, -200};
                board.rect().sizeDelta = {1000, 400};
                auto& layout = board.AddComponent<GridLayoutGroup>();
                layout.cellSize = {200, 150};
                layout.spacing = {20, 20};
                // The grid starts switched off, so the words stand where they were placed: x -350,
                // -130, 90 and 310. The activity is expected to switch it on for a moment when it
                // changes sets.
                layout.SetEnabled(false);
                grid = &layout;
                Node& activity = m.w->CreateNode("Activity", &canvas);
                auto& manager = activity.AddComponent<DragWordsToBasketGM>();
                for (int i = 0; i < things; ++i)
                    manager.draggableObjects.emplace_back(&m.AddThing(
                        board, "Word" + std::to_string(i), {-350.f + 220 * i, 0}, DragWorld::Thing::Word));
                // Both kinds of content are always filled in; the category index decides whether
                // the plain sets or the holders are played.
                manager.eng_2 = sets;
                manager.eng_2v2 = holders;
                manager.questionManager = m.replay;
                manager.dragWordsToBasketHolderIndex = authoredHolderIndex;
                gm = &manager;
            },
            counter);
    }
    ObjManager& Thing(const std::string& key) {
        ObjManager* t = DragWorld::Thing(gm->draggableObjects, key);
        EXPECT_NE(t, nullptr) << key;
        return *t;
    }
    bool DropInBasket(const std::string& key) { return m.w.Drag(Thing(key).node(), *basket); }
    // The shown text is on the thing's first child and can differ from its answer, as the
    // line-break test shows.
    static std::string Label(const ObjManager& t) { return t.node().Child(0)->GetComponent<Text>()->text; }
};

TEST(DragWordsToBasketGM, FourAnswersCompleteTheSetWithTheFourthWordAndTheQuestionIsSpoken) {
    WordsBoard b;
    const WordSet* set = b.Set("animals", {"Cat", "Dog", "Cow", "Pig"}, {"cat", "dog", "cow", "pig"});
    b.Load({set}, {});
    EXPECT_EQ(b.m.replay->QuestionClip(), set->questionClip[0]);
    EXPECT_EQ(b.m.welcome->QuestionVO(), nullptr);  // the welcome panel is not given it
    // The instruction is heard after one step, not at the moment of loading.
    b.m.w.Step();
    EXPECT_TRUE(b.m.audio->GetAudioSourceInstructions()->isPlaying());  // the replay button speaks it
    for (const char* word : {"Cat", "Dog", "Cow"}) {
        ASSERT_TRUE(b.DropInBasket(word));
        b.m.w.Advance(1);
    }
    // Three of four are in and nothing ends yet, unlike the picture board, where the third of four
    // is enough.
    EXPECT_EQ(b.m.EndPanels(), 0);
    ASSERT_TRUE(b.DropInBasket("Pig"));
    // The 0.25 second delay and the half-second clip make 0.75; the last 0.1 leaves room for the
    // short wait after the clip.
    b.m.w.Advance(0.25 + 0.5 + 0.1);
    EXPECT_EQ(b.gm->currentCorrectObjects, 4);
    EXPECT_EQ(b.m.EndPanels(), 1);
}

TEST(DragWordsToBasketGM, ASetEndsAtItsAnswersEvenWhenMoreThingsMatch) {
    // Two Bee cards and one answer: the first Bee ends the set, once its clip is over.
    WordsBoard b;
    // Either Bee card satisfies the one answer, so the target comes from the answers and not from
    // the number of matching cards.
    b.Load({b.Set("bees", {"Bee", "Bee", "Cat", "Dog"}, {"bee"})}, {});
    ASSERT_TRUE(b.DropInBasket("Bee"));
    b.m.w.Advance(0.25 + 0.5 + 0.1);
    EXPECT_EQ(b.gm->currentCorrectObjects, 1);
    EXPECT_EQ(b.m.EndPanels(), 1);
}

TEST(DragWordsToBasketGM, AWordWithALineBreakPairShowsTwoLinesAndMatchesAsAuthored) {
    WordsBoard b;
    // The doubled backslash makes the word hold a backslash and an n as two characters. The label
    // must turn them into a real line break, while the key and the answer keep the two characters.
    b.Load({b.Set("w", {"ice\\ncream", "Rock"}, {"ice\\ncream"})}, {}, 0, 2);
    EXPECT_EQ(WordsBoard::Label(b.Thing("ice\\ncream")), "ice\ncream");
    ASSERT_TRUE(b.DropInBasket("ice\\ncream"));
    b.m.w.Advance(1);
    EXPECT_EQ(b.m.EndPanels(), 1);
}

TEST(DragWordsToBasketGM, AHolderOfThreeSetsIsPlayedInOneVisitWithOneEndPanel) {
    WordsBoard b;
    // Index 64 plays the holders; index 2 would play the plain sets, which are empty in this test.
    b.m.gm->selectedCategoryIndex = 64;
    const WordSet* first = b.Set("s1", {"Cat", "Rock", "Dog", "Cup"}, {"Cat", "Dog"});
    const WordSet* second = b.Set("s2", {"Red", "Run", "Blue", "Sit"}, {"Red", "Blue"});
    const WordSet* third = b.Set("s3", {"One", "Two", "Hat", "Sun"}, {"One", "Two"});
    const WordSet* other = b.Set("o1", {"Up", "Down", "In", "Out"}, {"Up"});
    b.Load({}, {b.Holder("h1", {first, second, third}), b.Holder("h2", {other})});
    ASSERT_TRUE(b.DropInBasket("Cat"));
    b.m.w.Advance(1);
    Vec3 droppedAt = b.Thing("Dog").node().WorldPosition();
    ASSERT_TRUE(b.DropInBasket("Dog"));
    // 0.8 seconds takes the clock past Dog's delay and clip and into the next set, but not so far
    // that the grid has been released.
    b.m.w.Advance(0.8);
    // The second set: every word is shown again, relabelled, and the grid puts them back.
    EXPECT_EQ(b.gm->dragWordsToBasketHolderIndex, 1);
    EXPECT_EQ(b.gm->selectedAsset, second);
    EXPECT_EQ(DragWorld::Shown(b.gm->draggableObjects), 4);
    EXPECT_TRUE(b.grid->enabled());
    EXPECT_NE(b.gm->draggableObjects[0]->node().WorldPosition(), droppedAt);
    // The new set may be shuffled, so each label is compared with its own thing's answer rather
    // than with a fixed word.
    for (auto& t : b.gm->draggableObjects) EXPECT_EQ(WordsBoard::Label(*t), t->ObjAnswer());
    b.m.w.Advance(0.5);
    EXPECT_FALSE(b.grid->enabled());  // and lets go, so words can be dragged freely
    for (const char* word : {"Red", "Blue"}) {
        ASSERT_TRUE(b.DropInBasket(word));
        b.m.w.Advance(1);
    }
    EXPECT_EQ(b.gm->selectedAsset, third);
    // Two of the three sets are done, and finishing a set within a holder must not bring up the
    // end panel.
    EXPECT_EQ(b.m.EndPanels(), 0);
    for (const char* word : {"One", "Two"}) {
        ASSERT_TRUE(b.DropInBasket(word));
        b.m.w.Advance(1);
    }
    EXPECT_EQ(b.m.EndPanels(), 1);
    // The index ends one past the last of the three sets. The second holder is left for another
    // visit.
    EXPECT_EQ(b.gm->dragWordsToBasketHolderIndex, 3);
}

TEST(DragWordsToBasketGM, TheSecondVisitPlaysTheSecondHolder) {
    WordsBoard b;
    b.m.gm->selectedCategoryIndex = 64;
    const WordSet* other = b.Set("o1", {"Up", "Down", "In", "Out"}, {"Up"});
    // The last argument is the visit counter: 1 picks holder h2, whose sets start again from index
    // 0.
    b.Load({},
           {b.Holder("h1", {b.Set("s1", {"Cat", "Rock", "Dog", "Cup"}, {"Cat"})}), b.Holder("h2", {other})},
           1);
    EXPECT_EQ(b.gm->selectedAsset, other);
    EXPECT_EQ(b.gm->dragWordsToBasketHolderIndex, 0);
}

TEST(DragWordsToBasketGM, ShortContentIsReportedAndTheBoardShowsOnlyWhatExists) {
    struct Case {
        const char* what;
        int flowIndex;
        int counter;
        int holderIndex;
        const char* log;
        int shown;
    };
    // The first case looks for entry 3 in a list of one, and the second for set 2 in a holder of
    // one. The third has two words for four things, so entry 2 is the first one missing and two
    // things stay visible.
    const Case cases[] = {
        {"list shorter than the counter", 2, 3, 0,
         "DragTheWordsToBasket: content list eng_2 has no entry at 3", 0},
        {"holder shorter than its index", 64, 0, 2, "DragTheWordsToBasket: holder \"h1\" has no entry at 2",
         0},
        {"fewer words than the board", 2, 0, 0, "DragTheWordsToBasket: set \"s1\" has no choices entry 2", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WordsBoard b;
        b.m.gm->selectedCategoryIndex = c.flowIndex;
        const WordSet* set = b.Set("s1", {"Cat", "Dog"}, {"Cat", "Dog"});
        b.authoredHolderIndex = c.holderIndex;
        // The same set is given both ways, so the flow index alone decides which path is tested.
        b.Load({set}, {b.Holder("h1", {set})}, c.counter);
        EXPECT_TRUE(b.m.LogContains(c.log)) << c.log;
        EXPECT_EQ(DragWorld::Shown(b.gm->draggableObjects), c.shown);
    }
}

TEST(DragWordsToBasketGM, AWordWithoutItsVoiceIsReportedAndStillSorted) {
    WordsBoard b;
    auto& set = b.m.Make<WordSet>("quiet");
    // Cat has no clip and is the single answer; Rock has one, so the report must name Cat's entry.
    set.choices = {b.m.Word("Cat", nullptr), b.m.Word("Rock", b.m.Clip(0.5))};
    set.answers = {"Cat"};
    b.Load({&set}, {}, 0, 2);
    EXPECT_TRUE(b.m.LogContains("DragTheWordsToBasket: set \"quiet\": choices entry"));
    EXPECT_TRUE(b.m.LogContains("(\"word/Cat\") has no voiceOver"));
    ASSERT_TRUE(b.DropInBasket("Cat"));
    // Two steps are enough here, where a word with a clip needs about 0.8 seconds.
    b.m.w.Step(2);
    EXPECT_EQ(b.m.EndPanels(), 1);  // no clip to wait for
}

}  // namespace
}  // namespace talvo::drag_drop_test
