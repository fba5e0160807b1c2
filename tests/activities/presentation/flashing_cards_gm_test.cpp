/*
 * Plays a board of flash cards, each of which speaks when tapped, and checks the deal, the
 * counting of heard cards and the moment the end panel appears. `CardScene` makes records with
 * `Record`, and `Load` builds the cards, the labels and the manager and then hides the welcome
 * screen. A tap starts the card's clip; when the card counts as heard, the manager's
 * `currentAssetIndex` goes up, and the last card in play brings the panel. The cards are shuffled,
 * so tests read a card's name from its label and never assume its place.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "presentation_world.h"

namespace talvo::presentation_test {
namespace {

constexpr const char* kScene = "FlashingCards";

/// A flash-card scene with `buttons` cards in a row (child 0 the picture, child 1 the name),
/// the topic and question labels and the manager.
struct CardScene {
    // The world comes first because the `Ref` fields below refer to objects that live in it.
    PresentationWorld m;
    Ref<FlashingCardsGM> gm;
    std::vector<Ref<FlashCardsButtonHandler>> cards;
    Ref<Text> topic;
    Ref<Text> question;

    explicit CardScene(const std::string& category = "science", std::uint32_t seed = 1234)
        : m(category, 7, seed) {}

    // `counter` picks the record by index, starting at 0. Cards are appended to `cards` and the
    // list is not cleared, so a fixture is loaded once.
    void Load(std::vector<const ScriptableFlashingCardsItems*> records, int buttons = 4, int counter = 0) {
        m.Load(
            kScene,
            [this, records, buttons](Node& canvas) {
                topic = &m.AddLabel(canvas, "Topic", 400);
                question = &m.AddLabel(canvas, "Question", 300);
                Node& board = m.w->CreateNode("Cards", &canvas);
                for (int i = 0; i < buttons; ++i) {
                    Node& card = m.w->CreateNode("Card" + std::to_string(i + 1), &board);
                    // Cards are 400 wide and placed every 450, at x -700, -250, 200 and 650. The
                    // 50 between them ensures that a tap in the middle of one card cannot hit its
                    // neighbour.
                    card.rect().anchoredPosition = {-700.0f + 450.0f * static_cast<float>(i), -200};
                    card.rect().sizeDelta = {400, 400};
                    // The card's own image is what a tap hits, since the two children added below
                    // do not take part in hit testing.
                    card.AddComponent<Image>();
                    card.AddComponent<Button>();
                    cards.emplace_back(&card.AddComponent<FlashCardsButtonHandler>());
                    // Created first so that it becomes child 0; the name follows as child 1.
                    // `PictureOn` and `NameOn` rely on this order.
                    m.w->CreateNode("Picture", &card).AddComponent<Image>().raycastTarget = false;
                    m.w->CreateNode("Name", &card).AddComponent<Text>().raycastTarget = false;
                }
                Node& activity = m.w->CreateNode("Activity", &canvas);
                auto& manager = activity.AddComponent<FlashingCardsGM>();
                // Set after the loop, so the manager receives the complete list of handlers.
                manager.flashCardsButtonHandlers = cards;
                manager.scriptableFlashingCardsItems = records;
                manager.topicText = topic.get();
                manager.questionText = question.get();
                manager.questionManager = m.replay.get();
                gm = &manager;
            },
            counter);
        m.welcome->node().SetActive(false);  // the learner has pressed play
    }
    const ScriptableFlashingCardsItems* Record(const std::string& topicText,
                                               std::vector<const ScriptableImageAssets*> assets,
                                               const AudioClip* ask) {
        auto& r = m.Make<ScriptableFlashingCardsItems>("cards/" + topicText);
        r.topic = topicText;
        r.question = "Tap each card.";
        // Without a clip the list stays empty instead of holding a null, which is the case the
        // manager reports as a missing question clip.
        if (ask) r.questionVO.push_back(ask);
        r.scriptableImageAssets = std::move(assets);
        return &r;
    }
    static std::string NameOn(const FlashCardsButtonHandler& card) {
        return card.node().Child(1)->GetComponent<Text>()->text;
    }
    static const Sprite* PictureOn(const FlashCardsButtonHandler& card) {
        return card.node().Child(0)->GetComponent<Image>()->sprite;
    }
    /// Steps until an end panel shows (at most `limit` seconds); the seconds it took.
    double UntilEndPanel(double limit = 10) {
        double from = m.w.time();
        while (m.EndPanels() == 0 && m.w.time() - from < limit) m.w.Step();
        // Ten seconds or more means that no panel came within the default limit. If a panel is
        // already there the result is 0.
        return m.w.time() - from;
    }
};

TEST(FlashingCardsGM, ShowsTopicQuestionAndEveryCardWithItsOwnPictureNameAndClip) {
    CardScene s;
    const AudioClip* ask = s.m.Clip(2);
    std::map<std::string, const ScriptableImageAssets*> byName;
    std::vector<const ScriptableImageAssets*> assets;
    for (const char* name : {"Cow", "Pig", "Sheep", "Duck"}) {
        assets.push_back(s.m.Asset(name, s.m.Clip(1)));
        byName[name] = assets.back();
    }
    s.Load({s.Record("Farm animals", assets, ask)});

    EXPECT_EQ(s.topic->text, "Farm animals");
    EXPECT_EQ(s.question->text, "Tap each card.");
    EXPECT_EQ(s.m.replay->questionClip, ask);
    EXPECT_EQ(s.m.welcome->questionVO, ask);
    EXPECT_FALSE(s.m.fin->activeSelf());
    std::vector<std::string> order;
    for (auto& card : s.cards) {
        // The name on the card is the key to everything else on it. `at` throws for a name that
        // was never dealt, so a wrong label cannot pass unnoticed.
        const ScriptableImageAssets* asset = byName.at(CardScene::NameOn(*card));
        // Picture, name and clip must come from the same asset; shuffling them separately would
        // break this even with every name present.
        EXPECT_EQ(CardScene::PictureOn(*card), asset->imageAsset);
        EXPECT_EQ(card->ButtonVO(), asset->voiceOver[0]);
        order.push_back(CardScene::NameOn(*card));
    }
    EXPECT_EQ(byName.size(), 4u);
    EXPECT_EQ(assets[0]->objectName[0], "Cow") << "the authored record is not reordered";

    // Another seed deals another order.
    bool differs = false;
    // A single other seed could happen to give the same order, so up to 19 are tried and the loop
    // stops at the first deal that differs.
    for (std::uint32_t seed = 1; seed < 20 && !differs; ++seed) {
        CardScene other("science", seed);
        // The assets were made in the world of `s` and are used again here, so `s` has to outlive
        // `other`.
        other.Load({other.Record("Farm animals", assets, ask)});
        for (std::size_t i = 0; i < 4; ++i) differs |= CardScene::NameOn(*other.cards[i]) != order[i];
    }
    EXPECT_TRUE(differs);
}

TEST(FlashingCardsGM, TheEndPanelComesHalfASecondAfterTheLastCardsClip) {
    CardScene s;
    std::vector<const ScriptableImageAssets*> assets;
    for (const char* name : {"A", "B", "C", "D"}) assets.push_back(s.m.Asset(name, s.m.Clip(1)));
    s.Load({s.Record("Letters", assets, s.m.Clip(1))});

    // Taps all cards but the last. The 1.6 s are longer than the 1 s clip and the pause after it,
    // so each card has been counted before the next tap.
    for (std::size_t i = 0; i + 1 < s.cards.size(); ++i) {
        ASSERT_TRUE(s.m.w.Tap(s.cards[i]->node()));
        s.m.w.Advance(1.6);
    }
    ASSERT_TRUE(s.m.w.Tap(s.cards.back()->node()));
    // The last card still speaks: reaching the end does not cut off its clip.
    EXPECT_EQ(s.m.Sounding(2), std::vector<const AudioClip*>{s.cards.back()->ButtonVO()});
    double took = s.UntilEndPanel();
    // 1.0 s of clip plus `kAfterClip`, measured from the tap. The 0.05 s allow for the frames in
    // which the two waits end.
    EXPECT_NEAR(took, 1.0 + FlashCardsButtonHandler::kAfterClip, 0.05);
    EXPECT_EQ(s.m.EndPanels(), 1);
}

TEST(FlashingCardsGM, ACardTappedTwiceSpeaksOnceAndCountsOnce) {
    CardScene s;
    const AudioClip* moo = s.m.Clip(1);
    s.Load({s.Record("Two", {s.m.Asset("Cow", moo), s.m.Asset("Pig", s.m.Clip(1))}, s.m.Clip(1))}, 2);
    // The shuffle decides which of the two cards is the cow, so the name on the first one is read
    // and the other card follows from it.
    FlashCardsButtonHandler* cow =
        CardScene::NameOn(*s.cards[0]) == "Cow" ? s.cards[0].get() : s.cards[1].get();
    FlashCardsButtonHandler* pig = cow == s.cards[0].get() ? s.cards[1].get() : s.cards[0].get();

    ASSERT_TRUE(s.m.w.Tap(cow->node()));
    double spoke = s.m.w.time();
    // Still inside the 1 s clip, so the second tap comes while the card is speaking and has not
    // been counted.
    s.m.w.Advance(0.3);
    s.m.w.Tap(cow->node());  // reaches the card, which no longer takes it
    int voices = 0;
    // The voices themselves are examined because a clip that was restarted would sound the same to
    // a check of what is playing now.
    for (const AudioVoice& v : s.m.audio->GetAudioSourceVO()->voices()) {
        voices += v.clip == moo ? 1 : 0;
        EXPECT_LE(v.startTime, spoke) << "not started again by the second tap";
    }
    EXPECT_EQ(voices, 1);
    // 2.3 s after the first tap, long enough for a second count or a restarted clip to have shown
    // up. The index must still be 1.
    s.m.w.Advance(2.0);
    EXPECT_EQ(s.gm->currentAssetIndex, 1);
    EXPECT_EQ(s.m.EndPanels(), 0);
    ASSERT_TRUE(s.m.w.Tap(pig->node()));
    s.UntilEndPanel();
    // Two cards, two counts: the repeated tap neither ended the activity early nor kept it from
    // ending.
    EXPECT_EQ(s.gm->currentAssetIndex, 2);
    EXPECT_EQ(s.m.EndPanels(), 1);
}

TEST(FlashingCardsGM, ACardWithoutClipCountsAsHeardAtOnce) {
    CardScene s;
    s.Load({s.Record("Quiet", {s.m.Asset("Rock")}, s.m.Clip(1))}, 1);
    ASSERT_TRUE(s.m.w.Tap(s.cards[0]->node()));
    // No time is advanced between the tap and this check. With no clip to wait for, the count and
    // the panel must both come within the tap itself.
    EXPECT_EQ(s.gm->currentAssetIndex, 1);
    EXPECT_EQ(s.m.EndPanels(), 1);
    EXPECT_TRUE(s.m.Sounding(2).empty());
}

TEST(FlashingCardsGM, FewerCardsThanButtonsHidesTheRestAndCanStillFinish) {
    CardScene s;
    s.Load({s.Record("Short", {s.m.Asset("A"), s.m.Asset("B")}, s.m.Clip(1))}, 4);
    int shown = 0;
    for (auto& card : s.cards) shown += card->node().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 2);
    // The goal is the number of cards dealt, 2, and not the number of buttons, 4. With 4 as the
    // goal the hidden cards would make the end unreachable.
    EXPECT_EQ(s.gm->CardsInPlay(), 2);
    EXPECT_TRUE(s.m.LogContains("FlashingCards: 2 card button(s) without a card are hidden"));
    // These cards have no clips and count at once, so they can be tapped one after the other
    // without a wait.
    for (auto& card : s.cards) {
        if (card->node().activeSelf()) {
            ASSERT_TRUE(s.m.w.Tap(card->node()));
        }
    }
    EXPECT_EQ(s.m.EndPanels(), 1);
}

TEST(FlashingCardsGM, OnlyScienceHasCards) {
    struct Case {
        const char* category;
        bool logsMissingCategory;
    };
    // The name is compared with its case: "Science" is not "science". It is treated as unknown and
    // logged, while "math" and "english" are known and give no line.
    for (const Case& c : {Case{"math", false}, Case{"english", false}, Case{"Science", true}}) {
        CardScene s(c.category);
        const AudioClip* ask = s.m.Clip(1);
        s.Load({s.Record("Farm", {s.m.Asset("Cow"), s.m.Asset("Pig"), s.m.Asset("Sheep"), s.m.Asset("Duck")},
                         ask)});
        SCOPED_TRACE(c.category);
        // The record is complete, so an empty board here comes from the category and not from
        // missing data.
        EXPECT_EQ(s.topic->text, "");
        EXPECT_EQ(s.m.welcome->questionVO, nullptr);
        EXPECT_EQ(s.m.LogContains("Missing category"), c.logsMissingCategory);
        // A category without cards is not an error; the unknown one is logged by a plain line.
        EXPECT_EQ(s.m.Errors(), 0);
    }
}

TEST(FlashingCardsGM, TheRepeatCounterPicksTheRecordAndAMissingOneIsReported) {
    CardScene s;
    s.Load({s.Record("First", {s.m.Asset("A")}, s.m.Clip(1)), s.Record("Second", {s.m.Asset("B")}, nullptr)},
           1, 1);
    // Counter 1 gives the second record. Its missing clip is reported, but the topic is shown all
    // the same.
    EXPECT_EQ(s.topic->text, "Second");
    EXPECT_TRUE(s.m.LogContains("has no question clip"));

    CardScene beyond;
    // Counter 4 with one record is out of range: one error is logged and the topic stays blank,
    // with no return to the first record.
    beyond.Load({beyond.Record("Only", {beyond.m.Asset("A")}, beyond.m.Clip(1))}, 1, 4);
    EXPECT_EQ(beyond.m.Errors(), 1);
    EXPECT_EQ(beyond.topic->text, "");
}

}  // namespace
}  // namespace talvo::presentation_test
