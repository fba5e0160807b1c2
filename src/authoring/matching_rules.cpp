/*
 * Adds warnings about matching content to the caller's problem list and changes nothing else. One
 * entry point takes a single record and looks at its own lists for nulls, empty values and unequal
 * lengths. The other takes a component, follows its content lists down to the sets and compares
 * each set's pair count with the number of left options. Both pick their checks by dynamic_cast,
 * so a type they don't handle passes through without a warning. They share no state and can run in
 * either order.
 */
#include "authoring/matching_rules.h"

#include <algorithm>
#include <vector>

#include "activities/matching/image_to_image_gm.h"
#include "activities/matching/match_word_to_word_gm.h"
#include "activities/matching/matching_words_to_image_manager.h"
#include "authoring/pack_data.h"
#include "authoring/problem_list.h"
#include "content/matching.h"

namespace talvo {

namespace {

// At("leftColumn", 2) gives "/leftColumn/2". The field goes in unescaped, so it must be a plain
// member name without "/" or "~".
std::string At(const char* field, std::size_t i) {
    return std::string("/") + field + "/" + std::to_string(i);
}

// The pictures of a column: each is set, and the one the key or the voice comes from has it.
enum class Needs { Voice, Name, Nothing };

// Gives at most one warning per entry: the null test comes first, which also guards the reads of
// the picture in the later branches.
void CheckColumn(const std::vector<const ScriptableImageAssets*>& column, const char* field, Needs needs,
                 const std::string& file, ProblemList& problems) {
    for (std::size_t i = 0; i < column.size(); ++i) {
        const ScriptableImageAssets* picture = column[i];
        if (!picture) {
            problems.Warning(file, At(field, i), "a picture record (the pair's items are hidden without it)",
                             "null");
        } else if (needs == Needs::Voice && picture->voiceOver.empty()) {
            problems.Warning(file, At(field, i), "a picture whose voiceOver speaks the match",
                             "\"" + picture->id + "\" with an empty voiceOver");
        } else if (needs == Needs::Name && picture->objectName.empty()) {
            problems.Warning(file, At(field, i), "a picture whose first objectName is the pair's key",
                             "\"" + picture->id + "\" with an empty objectName");
        }
    }
}

// The left column sets the expected length, so the warning sits on the right one whether that is
// shorter or longer: 4 left and 3 right reports "3" against "leftColumn (4)".
void CheckSameLength(std::size_t left, std::size_t right, const char* rightField, const std::string& file,
                     ProblemList& problems) {
    if (left != right)
        problems.Warning(file, std::string("/") + rightField,
                         "as many entries as leftColumn (" + std::to_string(left) + ")",
                         std::to_string(right));
}

// A template because the holders point to different set types; entries are only compared with
// null, so nothing is asked of T.
template <class T>
void CheckPlaces(const std::vector<const T*>& list, const char* field, const std::string& file,
                 ProblemList& problems) {
    // An empty list is reported once at the list itself, and the loop below then has nothing to
    // visit.
    if (list.empty()) problems.Warning(file, std::string("/") + field, "at least one set", "an empty list");
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!list[i]) problems.Warning(file, At(field, i), "a set", "null");
}

void NeedOne(const std::vector<std::string>& list, const char* field, const std::string& file,
             ProblemList& problems) {
    if (list.empty())
        problems.Warning(file, std::string("/") + field, "a word (the first is read)", "an empty list");
}

// The warning goes to the file of the set, where the pairs are missing, while `owner` tells which
// board asks for them. With a board of 4, a set of 3 pairs is reported and one of 5 passes.
void CheckPairs(const Record* set, std::size_t pairs, const char* field, std::size_t board,
                const std::string& owner, const PackData& pack, ProblemList& problems) {
    if (set && pairs < board)
        problems.Warning(pack.FileOf(set), std::string("/") + field,
                         "at least " + std::to_string(board) + " pairs, one per left item of " + owner,
                         std::to_string(pairs));
}

}  // namespace

// The result tells only whether the type matched; a record that drew warnings still returns true.
bool CheckMatchingRecord(const Record& record, const std::string& file, ProblemList& problems) {
    if (auto* words = dynamic_cast<const ScriptableMatchingImageToWords*>(&record)) {
        CheckSameLength(words->leftColumn.size(), words->rightColumn.size(), "rightColumn", file, problems);
        CheckColumn(words->leftColumn, "leftColumn", Needs::Voice, file, problems);
    } else if (auto* pictures = dynamic_cast<const ScriptableMatchingImageToImage*>(&record)) {
        CheckSameLength(pictures->leftColumn.size(), pictures->rightColumn.size(), "rightColumn", file,
                        problems);
        // The two sides differ: the left picture must have the voice, the right one the key. A
        // left picture without an objectName therefore passes.
        CheckColumn(pictures->leftColumn, "leftColumn", Needs::Voice, file, problems);
        CheckColumn(pictures->rightColumn, "rightColumn", Needs::Name, file, problems);
    } else if (auto* pair = dynamic_cast<const ScriptableMatchingWordsToWordsPair*>(&record)) {
        NeedOne(pair->wordLeftColumn, "wordLeftColumn", file, problems);
        NeedOne(pair->wordRightColumn, "wordRightColumn", file, problems);
        if (pair->voiceOver.empty())
            problems.Warning(file, "/voiceOver", "the clip that speaks the match", "an empty list");
    } else if (auto* pairs = dynamic_cast<const ScriptableMatchingWordsToWordsPairHolder*>(&record)) {
        const auto& list = pairs->scriptableMatchingWordsToWordsPairs;
        if (list.empty())
            problems.Warning(file, "/scriptableMatchingWordsToWordsPairs", "at least one pair",
                             "an empty list");
        // Only null places are told here; a pair's words and voice are checked by the branch above
        // when that pair is itself passed in.
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!list[i])
                problems.Warning(file, At("scriptableMatchingWordsToWordsPairs", i), "a pair", "null");
    } else if (auto* h1 = dynamic_cast<const MatchingImageToWordsHolder*>(&record)) {
        CheckPlaces(h1->matchingImageToWordsHolder, "matchingImageToWordsHolder", file, problems);
    } else if (auto* h2 = dynamic_cast<const MatchingImageToImageHolder*>(&record)) {
        CheckPlaces(h2->matchingImageToImageHolder, "matchingImageToImageHolder", file, problems);
    } else {
        return false;
    }
    return true;
}

// A set reached through several lists is checked once for each of them. With no left options the
// board size is 0, and no set can fall short of it.
void CheckMatchingBoard(const Component& component, const std::string& file, const std::string& where,
                        const PackData& pack, ProblemList& problems) {
    auto owner = [&](const char* type) {
        return std::string(type) + " (" + file + " " + where + "/leftOptions)";
    };
    // A pair needs both sides, so the shorter column counts: 5 left and 3 right make 3 pairs. The
    // null test has to come before the column sizes are read, too early for the one in CheckPairs
    // to help.
    auto words = [&](const ScriptableMatchingImageToWords* set, std::size_t board, const std::string& who) {
        if (set)
            CheckPairs(set, std::min(set->leftColumn.size(), set->rightColumn.size()), "leftColumn", board,
                       who, pack, problems);
    };
    if (auto* a = dynamic_cast<const MatchingWordsToImageManager*>(&component)) {
        std::size_t board = a->leftOptions.size();
        std::string who = owner("MatchingWordsToImageManager");
        for (auto* list : {&a->science_3, &a->eng_1})
            for (auto* set : *list) words(set, board, who);
        // These lists hold holders rather than sets, so they go one level deeper; a null holder is
        // skipped.
        for (auto* list : {&a->eng_1v2, &a->science_5v2})
            for (auto* holder : *list)
                if (holder)
                    for (auto* set : holder->matchingImageToWordsHolder) words(set, board, who);
    } else if (auto* b = dynamic_cast<const MatchWordToWordGM*>(&component)) {
        std::string who = owner("MatchWordToWordGM");
        // Each entry is already a whole pair, so the list's length is the count and no shorter
        // column has to be found.
        for (auto* list : {&b->eng_1, &b->eng_2})
            for (auto* set : *list)
                if (set)
                    CheckPairs(set, set->scriptableMatchingWordsToWordsPairs.size(),
                               "scriptableMatchingWordsToWordsPairs", b->leftOptions.size(), who, pack,
                               problems);
    } else if (auto* c = dynamic_cast<const ImageToImageGM*>(&component)) {
        std::string who = owner("ImageToImageGM");
        for (auto* holder : c->math_2)
            if (holder)
                for (auto* set : holder->matchingImageToImageHolder)
                    if (set)
                        CheckPairs(set, std::min(set->leftColumn.size(), set->rightColumn.size()),
                                   "leftColumn", c->leftOptions.size(), who, pack, problems);
    }
}

}  // namespace talvo
