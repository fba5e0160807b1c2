#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/ref.h"

namespace talvo {

struct AudioClip;
struct Sprite;
class Component;
class Image;
class LineHandler;
class LineHandlerEnd;
class Node;
class Text;
class World;

/// The two columns of a matching activity, reached the way every matching scene lays out its
/// items: widgets by child position, the connector on a left item's child 1.
class MatchingBoard {
  public:
    using Items = std::vector<Ref<Node>>;
    /// How the right column is put in order for a set.
    enum class RightColumn {
        Shuffled,  // on its own, like the left column
        Reversed,  // the pairs fill it from its last authored item backwards
    };

    /// Shuffles the left items in place and orders the right items as `right` says.
    static void Arrange(World& world, Items& left, Items& right, RightColumn order);

    /// The connector on the item's child 1, or null.
    static LineHandler* ConnectorOf(const Ref<Node>& item);
    /// The component of type T on the item's child `child`, or null.
    static Image* ImageAt(const Ref<Node>& item, std::size_t child);
    static Text* TextAt(const Ref<Node>& item, std::size_t child);
    static LineHandlerEnd* EndAt(const Ref<Node>& item, std::size_t child);

    /// Shows or hides an item (items without content are hidden).
    static void Show(const Ref<Node>& item, bool shown);
    /// Hides the line of every left item; the connectors keep their state.
    static void HideLines(const Items& left);
    /// Switches every connector among the left items' direct children back on and resets it.
    static void ResetConnectors(const Items& left);

    /// Puts the picture on the item's child image, or the text on its child label.
    static void SetPicture(const Ref<Node>& item, std::size_t child, const Sprite* picture);
    static void SetLabel(const Ref<Node>& item, std::size_t child, const std::string& text);

    /// One log line for a holder without a set at `index`.
    static void ReportMissingSet(const Component& manager, const std::string& holderId, int index,
                                 std::size_t size);
    /// One log line for a board with fewer right items than left items.
    static void ReportUnpartnered(const Component& manager, std::size_t left, std::size_t right);
    /// One log line for a set with fewer pairs than the board shows.
    static void ReportShortSet(const Component& manager, const std::string& setId, std::size_t pairs,
                               std::size_t items);
};

}  // namespace talvo
