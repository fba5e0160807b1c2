/*
 * Checks matching content and writes the findings to a RuleReport, leaving the records unchanged.
 * Each Rules function combines small helpers that look at one column, list or length. Gaps that
 * cost a single pair its items or its voice are warnings, while a set left with no pair to show is
 * an error. Findings carry a path made of the field name and, for a single entry, its index.
 */
#include "activities/matching/matching.h"

#include <algorithm>

namespace talvo {

namespace {

// Builds the path of one entry with a zero-based index: At("leftColumn", 2) gives "/leftColumn/2".
std::string At(const char* field, std::size_t i) {
    return std::string("/") + field + "/" + std::to_string(i);
}

// What a column's pictures must carry for the activity: the voice a match speaks, or the key.
enum class Needs { Voice, Name };

// The null test comes first because the later branches read through the picture. The branches
// exclude each other, so an entry yields at most one warning.
void CheckColumn(const std::vector<const ScriptableImageAssets*>& column, const char* field, Needs needs,
                 RuleReport& report) {
    for (std::size_t i = 0; i < column.size(); ++i) {
        const ScriptableImageAssets* picture = column[i];
        if (!picture)
            report.Warning(At(field, i), "a picture record (the pair's items are hidden without it)", "null");
        else if (needs == Needs::Voice && picture->voiceOver.empty())
            report.Warning(At(field, i), "a picture whose voiceOver speaks the match",
                           report.Quote(picture->id) + " with an empty voiceOver");
        else if (needs == Needs::Name && picture->objectName.empty())
            report.Warning(At(field, i), "a picture whose first objectName is the pair's key",
                           report.Quote(picture->id) + " with an empty objectName");
    }
}

void NeedSetVoice(const std::vector<const AudioClip*>& questionVO, RuleReport& report) {
    report.NeedFirst(questionVO, "questionVO", "the set's spoken question (the first is played)");
}

// Measured against the left column: with 5 left and 4 right entries the report expects "as many
// entries as leftColumn (5)" and finds "4".
void CheckSameLength(std::size_t left, std::size_t right, RuleReport& report) {
    if (left != right)
        report.Warning("/rightColumn", "as many entries as leftColumn (" + std::to_string(left) + ")",
                       std::to_string(right));
}

// An empty list gets one warning on the field itself; otherwise each null entry gets its own, with
// its index.
template <class T>
void CheckPlaces(const std::vector<const T*>& list, const char* field, const char* what, RuleReport& report) {
    if (list.empty())
        report.Warning(std::string("/") + field, std::string("at least one ") + what, "an empty list");
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!list[i]) report.Warning(At(field, i), std::string("a ") + what, "null");
}

// A set with no pair that can be shown has nothing to match: it can't be played.
bool Filled(const std::string&) {
    return true;  // a word, even empty, is drawn and matched
}
// The overload is picked by the element type of the right column, which lets NeedAPair serve words
// and pictures alike.
bool Filled(const ScriptableImageAssets* picture) {
    return picture != nullptr;
}

template <class Right>
void NeedAPair(const std::vector<const ScriptableImageAssets*>& left, const std::vector<Right>& right,
               RuleReport& report) {
    // One usable pair is enough, and the search ends with the shorter column. For a left column
    // {null, A} and a right column {"x"}, only index 0 is looked at, so the error is reported even
    // though A exists.
    for (std::size_t i = 0; i < left.size() && i < right.size(); ++i)
        if (left[i] && Filled(right[i])) return;
    report.Error("/leftColumn", "at least one pair: an entry of leftColumn with its partner in rightColumn",
                 "none (the set can't be played)");
}

}  // namespace

// A set offers one pair per left item of the board that plays it.
void ScriptableMatchingImageToWords::Rules(const ScriptableMatchingImageToWords& set, RuleReport& report) {
    // An entry without a partner makes no pair: 5 left and 4 right entries offer 4. Null entries
    // still count here; CheckColumn reports them.
    report.Offers("leftColumn", std::min(set.leftColumn.size(), set.rightColumn.size()));
    CheckSameLength(set.leftColumn.size(), set.rightColumn.size(), report);
    // Only the left column needs this check, as its pictures speak the match and the right column
    // holds plain words.
    CheckColumn(set.leftColumn, "leftColumn", Needs::Voice, report);
    NeedAPair(set.leftColumn, set.rightColumn, report);
    NeedSetVoice(set.questionVO, report);
}

// Looks only at the list of sets, for emptiness and null entries; what a set contains is judged by
// the set's own Rules.
void MatchingImageToWordsHolder::Rules(const MatchingImageToWordsHolder& holder, RuleReport& report) {
    CheckPlaces(holder.matchingImageToWordsHolder, "matchingImageToWordsHolder", "set", report);
}

void ScriptableMatchingWordsToWordsPair::Rules(const ScriptableMatchingWordsToWordsPair& pair,
                                               RuleReport& report) {
    report.NeedFirst(pair.wordLeftColumn, "wordLeftColumn", "the left word (the first is read)");
    report.NeedFirst(pair.wordRightColumn, "wordRightColumn", "the right word (the first is read)");
    report.NeedFirst(pair.voiceOver, "voiceOver", "the clip that speaks the match");
}

void ScriptableMatchingWordsToWordsPairHolder::Rules(const ScriptableMatchingWordsToWordsPairHolder& set,
                                                     RuleReport& report) {
    // Counts every entry, null ones included, so the number offered can exceed the pairs that can
    // be shown.
    report.Offers("scriptableMatchingWordsToWordsPairs", set.scriptableMatchingWordsToWordsPairs.size());
    const auto& pairs = set.scriptableMatchingWordsToWordsPairs;
    // none_of is also true for an empty list, so both unplayable cases land here and only the
    // message tells them apart. The else keeps a list of nulls from adding a warning per entry to
    // the one error.
    if (std::none_of(pairs.begin(), pairs.end(), [](const auto* pair) { return pair != nullptr; }))
        report.Error("/scriptableMatchingWordsToWordsPairs", "at least one pair",
                     (pairs.empty() ? "an empty list" : "only null entries") +
                         std::string(" (the set can't be played)"));
    else
        CheckPlaces(pairs, "scriptableMatchingWordsToWordsPairs", "pair", report);
    NeedSetVoice(set.questionVO, report);
}

void ScriptableMatchingImageToImage::Rules(const ScriptableMatchingImageToImage& set, RuleReport& report) {
    report.Offers("leftColumn", std::min(set.leftColumn.size(), set.rightColumn.size()));
    CheckSameLength(set.leftColumn.size(), set.rightColumn.size(), report);
    // Each column is checked only for what a match takes from it: the voice from the left picture,
    // the key from the right. A left picture without an objectName therefore passes.
    CheckColumn(set.leftColumn, "leftColumn", Needs::Voice, report);
    CheckColumn(set.rightColumn, "rightColumn", Needs::Name, report);
    NeedAPair(set.leftColumn, set.rightColumn, report);
    NeedSetVoice(set.questionVO, report);
}

void MatchingImageToImageHolder::Rules(const MatchingImageToImageHolder& holder, RuleReport& report) {
    CheckPlaces(holder.matchingImageToImageHolder, "matchingImageToImageHolder", "set", report);
}

}  // namespace talvo
