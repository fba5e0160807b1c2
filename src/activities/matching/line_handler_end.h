#pragma once

#include <string>

#include "platform/core/component.h"

namespace talvo {

/// The end of a matching line: sits on a right item's hit area and holds that item's match
/// key. A line released over it connects when the key equals the left item's.
class LineHandlerEnd : public Component {
  public:
    std::string answer;

    const std::string& CorrectAnswer() const { return answer; }
    void SetCorrectAnswer(std::string key) { answer = std::move(key); }

    template <class V>
    void Fields(V& v) {
        v("answer", answer);
    }
};

}  // namespace talvo
