/*
 * Keeps named boolean parameters and writes the looks they select straight into the node's Image.
 */
#include "platform/anim/animator.h"

#include "platform/core/node.h"
#include "platform/ui/image.h"

namespace talvo {

void Animator::SetBool(const std::string& name, bool value) {
    parameters_[name] = value;
    Apply(name, value);
}

bool Animator::GetBool(const std::string& name) const {
    auto it = parameters_.find(name);
    return it != parameters_.end() && it->second;
}

// Goes in name order, not the order of setting: where two parameters write the same field, the
// later name wins.
void Animator::Refresh() {
    for (auto& [name, value] : parameters_) Apply(name, value);
}

// Matching states overwrite field by field; without a match the image keeps its look.
void Animator::Apply(const std::string& name, bool value) {
    Image* image = node().GetComponent<Image>();
    if (!image) return;
    for (const AnimatorState& state : states) {
        if (state.parameter != name || state.value != value) continue;
        if (state.sprite) image->sprite = state.sprite;
        if (state.useColor) image->color = state.color;
    }
}

}  // namespace talvo
