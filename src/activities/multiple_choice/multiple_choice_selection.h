#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "services/activity_frame.h"

namespace talvo {

/// Reads the selection key for a multiple-choice manager's content choice.
class MultipleChoiceSelection {
  public:
    /// The flow index and the active scene's repeat counter. A counter missing from the map
    /// reads 0 and is reported once, naming the scene.
    static SelectionKey Read(const Component& manager);
    /// `list[position]` when it exists and is set; otherwise null and one error line naming
    /// the scene, the list and the position (never read out of range).
    template <class H>
    static const H* PickHolder(const Component& manager, const std::vector<const H*>& list, int position,
                               const std::string& listName) {
        if (position >= 0 && static_cast<std::size_t>(position) < list.size() && list[position])
            return list[position];
        ReportMissing(manager, listName, position, list.size());
        return nullptr;
    }

  private:
    static void ReportMissing(const Component& manager, const std::string& listName, int position,
                              std::size_t size);
};

}  // namespace talvo
