#pragma once

#include <string>

#include "platform/core/component.h"

namespace talvo {

/// A row of the sequencing board: the event that belongs on it, and whether it has been
/// filled.
class DraggingPair : public Component {
  public:
    std::string pairName;
    bool isCorrect = false;

    const std::string& PairName() const { return pairName; }
    void SetPairName(std::string name) { pairName = std::move(name); }
    void SetIsPairCorrect(bool correct) { isCorrect = correct; }

    template <class V>
    void Fields(V& v) {
        v("pairName", pairName);
        v("isCorrect", isCorrect);
    }
};

}  // namespace talvo
