#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/field.h"

namespace talvo {

/// What Enter does on a Focusable node: Press submits it (its SubmitHandlers and `onSubmit`);
/// DragSource picks it up as a pointer press and drag would; DropTarget takes a picked-up node
/// (it is focusable only while something is carried).
enum class FocusRole { Press, DragSource, DropTarget };
TALVO_ENUM_NAMES(FocusRole, "Press", "DragSource", "DropTarget");

/// Makes a node that is no widget take the keyboard focus (a drag item, a drop slot, a picture
/// to tap). Widgets (buttons, sliders, input fields) are focusable without it.
///
/// `focusOrder` groups the reading order: lower groups come first, and within a group the
/// order is by rows on screen, top to bottom, each row left to right.
class Focusable : public Component {
  public:
    FocusRole role = FocusRole::Press;
    int focusOrder = 0;
    Event onSubmit;

    template <class V>
    void Fields(V& v) {
        v("role", role);
        v("focusOrder", focusOrder);
        v("onSubmit", onSubmit);
    }
};

}  // namespace talvo
