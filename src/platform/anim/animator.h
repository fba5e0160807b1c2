#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace talvo {

struct Sprite;

/// One authored look: while `parameter` equals `value`, the node's image shows `sprite`
/// (when set) and `color` (when `useColor`).
struct AnimatorState {
    std::string parameter;
    bool value = true;
    const Sprite* sprite = nullptr;
    Color color{1, 1, 1, 1};
    bool useColor = false;

    template <class V>
    void Fields(V& v) {
        v("parameter", parameter);
        v("value", value);
        v("sprite", sprite);
        v("color", color);
        v("useColor", useColor);
    }
};

/// Boolean parameters that pick a look for the node's Image. Setting a parameter applies,
/// in list order, every state of that parameter whose value matches.
class Animator : public Component {
  public:
    std::vector<AnimatorState> states;

    void SetBool(const std::string& name, bool value);
    /// False for a parameter never set.
    bool GetBool(const std::string& name) const;
    /// Applies the states of every parameter set so far (used when the image changes).
    void Refresh();

    template <class V>
    void Fields(V& v) {
        v("states", states);
    }

  private:
    void Apply(const std::string& name, bool value);

    std::map<std::string, bool> parameters_;
};

}  // namespace talvo
