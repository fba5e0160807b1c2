/*
 * Orders, fills, shows and resets the items of a matching board on behalf of the managers. The
 * typed getters share one lookup that yields null for a missing item, child or component, and the
 * setters then do nothing. A manager orders the columns first and fills the items by index
 * afterwards; between two sets the lines are hidden, then the connectors reset. The report
 * functions only log, so hiding the items stays with the caller.
 */
#include "activities/matching/matching_board.h"

#include <algorithm>

#include "activities/matching/line_handler.h"
#include "activities/matching/line_handler_end.h"
#include "flow/loading_manager.h"
#include "platform/core/node.h"
#include "platform/gfx/line_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/shuffler.h"

namespace talvo {

namespace {

template <class T>
T* At(const Ref<Node>& item, std::size_t child) {
    if (!item) return nullptr;
    Node* node = item->Child(child);
    return node ? node->GetComponent<T>() : nullptr;
}

}  // namespace

// Both vectors change in place, so the index a manager fills afterwards is the new position.
// Reversing is not random: a second call on the same vector brings back the earlier order.
void MatchingBoard::Arrange(World& world, Items& left, Items& right, RightColumn order) {
    Shuffler::Shuffle(world, left);
    if (order == RightColumn::Reversed)
        std::reverse(right.begin(), right.end());
    else
        Shuffler::Shuffle(world, right);
}

LineHandler* MatchingBoard::ConnectorOf(const Ref<Node>& item) {
    return At<LineHandler>(item, 1);
}

Image* MatchingBoard::ImageAt(const Ref<Node>& item, std::size_t child) {
    return At<Image>(item, child);
}

Text* MatchingBoard::TextAt(const Ref<Node>& item, std::size_t child) {
    return At<Text>(item, child);
}

LineHandlerEnd* MatchingBoard::EndAt(const Ref<Node>& item, std::size_t child) {
    return At<LineHandlerEnd>(item, child);
}

void MatchingBoard::Show(const Ref<Node>& item, bool shown) {
    if (item) item->SetActive(shown);
}

// Child 1 carries the line as well as the connector. Only the renderer is switched off here, so a
// connected item stays connected until ResetConnectors.
void MatchingBoard::HideLines(const Items& left) {
    for (const Ref<Node>& item : left)
        if (LineRenderer* line = At<LineRenderer>(item, 1)) line->SetEnabled(false);
}

void MatchingBoard::ResetConnectors(const Items& left) {
    for (const Ref<Node>& item : left) {
        if (!item) continue;
        for (const auto& child : item->Children())
            if (auto* connector = child->GetComponent<LineHandler>()) {
                // A correct release switched this component off, and CurrentState reads that as
                // Connected, so it has to come back on before the next set.
                connector->SetEnabled(true);
                connector->ResetLineHandler();
            }
    }
}

void MatchingBoard::SetPicture(const Ref<Node>& item, std::size_t child, const Sprite* picture) {
    if (Image* image = ImageAt(item, child)) image->sprite = picture;
}

void MatchingBoard::SetLabel(const Ref<Node>& item, std::size_t child, const std::string& text) {
    if (Text* label = TextAt(item, child)) label->text = text;
}

// Serves an index out of range as well as a null entry: index 3 in a holder of 3 sets is past the
// end, while index 1 there means the entry itself is null.
void MatchingBoard::ReportMissingSet(const Component& manager, const std::string& holderId, int index,
                                     std::size_t size) {
    manager.LogError(LoadingManager::ActiveSceneName(manager.world()) + ": holder " + holderId +
                     " has no set at " + std::to_string(index) + " (it holds " + std::to_string(size) +
                     "); its items are hidden");
}

void MatchingBoard::ReportUnpartnered(const Component& manager, std::size_t left, std::size_t right) {
    manager.LogError(LoadingManager::ActiveSceneName(manager.world()) + ": " + std::to_string(left) +
                     " left items for " + std::to_string(right) +
                     " right items; the left items without a partner are hidden");
}

void MatchingBoard::ReportShortSet(const Component& manager, const std::string& setId, std::size_t pairs,
                                   std::size_t items) {
    manager.LogError(LoadingManager::ActiveSceneName(manager.world()) + ": set " + setId + " has " +
                     std::to_string(pairs) + " pairs for " + std::to_string(items) +
                     " items; the items without a pair are hidden");
}

}  // namespace talvo
