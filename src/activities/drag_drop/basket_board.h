#pragma once

#include <string>
#include <vector>

#include "platform/core/ref.h"

namespace talvo {

class Component;
class ObjManager;

/// What the two basket managers share when they fill their board with a set.
class BasketBoard {
  public:
    /// Thing i of the board takes entry i of the set; a thing without an entry, or whose entry
    /// has no name, is hidden (one error line each, naming the scene, the set and the field),
    /// the others are shown and given the answers.
    struct Entry {
        bool present = false;  // the set has a record at this place
        std::string key;       // the record's first objectName
    };
    /// Shows or hides each thing for its entry and hands it the answers; returns the count that
    /// completes the set (`SetEnd`). When the board cannot reach every answer, one error line
    /// says so.
    static int Fill(const Component& manager, const std::vector<Ref<ObjManager>>& things,
                    const std::vector<Entry>& entries, const std::vector<std::string>& answers,
                    const std::string& setId, const char* entriesField);
    /// The count that completes a set: the number of answers, or the number the board can still
    /// reach (each shown thing counts once per answer it matches) when that is smaller.
    static int SetEnd(int answers, int reachable);
};

}  // namespace talvo
