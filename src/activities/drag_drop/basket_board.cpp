/*
 * Deals a set's entries out to the things on a basket board and works out how many accepted things
 * complete the set. Things and entries are paired by index, so a caller that wants a random layout
 * shuffles the things first. While dealing, Fill counts the matches between shown things and
 * answers, and SetEnd turns that count into the end of the set.
 */
#include "activities/drag_drop/basket_board.h"

#include "activities/drag_drop/obj_manager.h"
#include "activities/kit/answer_normaliser.h"
#include "flow/loading_manager.h"
#include "platform/core/node.h"

namespace talvo {

int BasketBoard::Fill(const Component& manager, const std::vector<Ref<ObjManager>>& things,
                      const std::vector<Entry>& entries, const std::vector<std::string>& answers,
                      const std::string& setId, const char* entriesField) {
    const std::string scene = LoadingManager::ActiveSceneName(manager.world());
    const std::string set = scene + ": set \"" + setId + "\"";
    int reachable = 0;
    for (std::size_t i = 0; i < things.size(); ++i) {
        ObjManager* thing = things[i].get();
        // An empty slot is passed over without an error and still uses up its index, so later
        // things keep their own entries.
        if (!thing) continue;
        const Entry* entry = i < entries.size() ? &entries[i] : nullptr;
        if (!entry || !entry->present || entry->key.empty()) {
            if (!entry || !entry->present)
                manager.LogError(set + " has no " + entriesField + " entry " + std::to_string(i) +
                                 " (it has " + std::to_string(entries.size()) + "): thing " +
                                 std::to_string(i) + " is hidden");
            else
                manager.LogError(set + ": " + entriesField + " entry " + std::to_string(i) +
                                 " has no objectName: thing " + std::to_string(i) + " is hidden");
            // A hidden thing gets an empty answer, so it does not keep a name from an earlier
            // fill.
            thing->SetObjAnswer("");
            thing->SetAnswers(answers);
            thing->node().SetActive(false);
            continue;
        }
        // Shown explicitly, because an earlier fill may have hidden this thing.
        thing->node().SetActive(true);
        thing->SetAnswers(answers);
        thing->SetObjAnswer(entry->key);
        const std::string key = AnswerNormaliser::Normalise(entry->key);
        for (const std::string& answer : answers)
            reachable += AnswerNormaliser::Normalise(answer) == key ? 1 : 0;
    }
    if (reachable < static_cast<int>(answers.size()))
        manager.LogError(
            set + ": " + std::to_string(reachable) + " of its " + std::to_string(answers.size()) +
            " answers are things on the board; the set completes after " + std::to_string(reachable));
    return SetEnd(static_cast<int>(answers.size()), reachable);
}

// The smaller of the two: 3 answers with 2 reachable end after 2, while 1 answer matched by two
// things still ends after 1.
int BasketBoard::SetEnd(int answers, int reachable) {
    return reachable < answers ? reachable : answers;
}

}  // namespace talvo
