/*
 * Checks what the drag-and-drop types' authoring rules report when content falls short. Each block
 * builds a small faulty setup, passes it to a static Rules function with its own Heard, and
 * compares the collected lines as a whole, so the wording, the order and the absence of extra
 * warnings all count.
 */
#include <gtest/gtest.h>

#include "activities/drag_drop/drag_to_the_basket_gm.h"
#include "activities/drag_drop/drag_words_to_basket_gm.h"
#include "activities/drag_drop/dragging_handler.h"
#include "activities/drag_drop/dragging_pair.h"
#include "activities/drag_drop/moon_patterns_gm.h"
#include "activities/drag_drop/sequenc_events_gm.h"
#include "drag_drop_world.h"

namespace talvo::drag_drop_test {
namespace {

// Hears what a type's authoring rules say.
class Heard : public RuleReport {
  public:
    void Warning(const std::string& path, const std::string& expected, const std::string& found) override {
        lines.push_back(path + ": expected " + expected + ", found " + found);
    }
    // The "error " prefix keeps severity visible, so a rule raised from warning to error would
    // fail the comparisons.
    void Error(const std::string& path, const std::string& expected, const std::string& found) override {
        lines.push_back("error " + path + ": expected " + expected + ", found " + found);
    }
    std::string Quote(const std::string& text) const override { return "\"" + text + "\""; }
    // Every scene counts as present, so no rule can complain here about a missing one.
    bool HasScene(const std::string&) const override { return true; }
    // A simple matcher that ignores case and spaces and takes no notice of the rule asked for:
    // "cat" matches "Cat", "Pig" matches neither word.
    bool Answers(const std::string& shown, const std::string& answer, AnswerRule) const override {
        std::string a, b;
        for (char c : shown)
            if (c != ' ') a += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (char c : answer)
            if (c != ' ') b += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return a == b;
    }
    void Board(const std::string& field, std::size_t buttons) override {
        board = field + " " + std::to_string(buttons);
    }
    void Offers(const std::string& field, std::size_t count) override {
        offers = field + " " + std::to_string(count);
    }

    std::vector<std::string> lines;
    std::string board;
    std::string offers;
};

TEST(DragDropRules, ShortfallsOfAuthoredContentAreWarningsNamingTheField) {
    DragWorld m;
    Heard words;
    auto& set = m.Make<ScriptableDragTheWordsToBasketChoices>("set");
    // Cat has no voice clip and Dog has one; only Cat's own rules are run below, which gives the
    // single /voiceOver line.
    set.choices = {m.Word("Cat", nullptr), m.Word("Dog", m.Clip(1))};
    // "cat" at index 0 finds its word, so only index 1 is reported.
    set.answers = {"cat", "Pig"};
    ScriptableDragTheWordsToBasketChoices::Rules(set, words);
    ScriptableWordAssets::Rules(*set.choices[0], words);
    EXPECT_EQ(
        words.lines,
        (std::vector<std::string>{
            "/answers/1: expected the first name of one of the things to drag, found \"Pig\"",
            "/questionClip: expected the question's clip (readers use the first), found an empty list",
            "/voiceOver: expected the word's spoken clip (readers use the first), found an empty list"}));
    EXPECT_EQ(words.offers, "choices 2");  // the pack check compares it with the board

    // A holder shorter than the authored set index.
    Heard holder;
    auto& h = m.Make<ScriptableDragTheWordsToBasketChoicesHolder>("h");
    h.dragTheWordsHolder = {&set};
    DragWordsToBasketGM gm;
    gm.eng_2v2 = {&h};
    // Index 1 needs at least two sets, and the holder has one.
    gm.dragWordsToBasketHolderIndex = 1;
    DragWordsToBasketGM::Rules(gm, holder);
    EXPECT_EQ(
        holder.lines,
        (std::vector<std::string>{
            "/eng_2v2/0: expected a holder with a set at dragWordsToBasketHolderIndex 1, found 1 sets"}));

    // Sequences longer than the pools of rows and choices.
    Heard sequence;
    auto& seq = m.Make<ScriptableSequencingEvents>("seq");
    seq.organizedSteps = {"a", "b", "c"};
    seq.choicesToOrganize = {"a", "b", "c"};
    SequencEventsGM seqGm;
    seqGm.scriptableSequencings = {&seq};
    // Three steps against two rows fall one short, while the three handlers are enough for the
    // three choices, so just the row limit is reported.
    seqGm.draggingPairs.resize(2);
    seqGm.draggingHandlers.resize(3);
    SequencEventsGM::Rules(seqGm, sequence);
    EXPECT_EQ(sequence.lines,
              (std::vector<std::string>{"/scriptableSequencings/0: expected at most 2 steps, one per "
                                        "row of draggingPairs, found 3 in \"seq\""}));

    Heard moon;
    MoonPatternsGM patterns;
    // One place short of the eight required; the phases record is left unset too, so two lines are
    // expected, the record's first.
    patterns.moonLocations.resize(7);
    MoonPatternsGM::Rules(patterns, moon);
    EXPECT_EQ(moon.lines,
              (std::vector<std::string>{"/moonPhases: expected a ScriptableMoonPhases record, found none",
                                        "/moonLocations: expected exactly 8 places, found 7"}));

    Heard board;
    DragToTheBasketGM basket;
    // The size reaches the report through Board, not as a warning, so this block reads `board` and
    // leaves `lines` unchecked.
    basket.draggableObjects.resize(6);
    DragToTheBasketGM::Rules(basket, board);
    EXPECT_EQ(board.board, "draggableObjects 6");
}

}  // namespace
}  // namespace talvo::drag_drop_test
