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
    /// Shows or hides each thing for its entry and hands it the answers; returns the number of
    /// accepted things that completes the set: the answers' matches among the shown things
    /// (an answer named twice counts twice). When that falls short of the answer list, one
    /// error line says so.
    static int Fill(const Component& manager, const std::vector<Ref<ObjManager>>& things,
                    const std::vector<Entry>& entries, const std::vector<std::string>& answers,
                    const std::string& setId, const char* entriesField);
};

}  // namespace talvo
