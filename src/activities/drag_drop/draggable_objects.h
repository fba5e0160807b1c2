#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/input/drag_handler.h"
#include "platform/input/pointer_down_handler.h"
#include "platform/input/pointer_up_handler.h"

namespace talvo {

/// A thing of the basket activities that the learner drags: it follows the pointer, and on
/// release it is hidden when the basket under the pointer takes it, otherwise it goes back to
/// where it was picked up. Its ObjManager (on the same node) knows whether it belongs.
class DraggableObjects : public Component,
                         public PointerDownHandler,
                         public DragHandler,
                         public PointerUpHandler {
  public:
    /// World position when the pointer went down on it: where it goes back to.
    Vec3 startPosition;

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    /// Puts the thing back where it was picked up.
    void ResetDraggable();

    template <class V>
    void Fields(V& v) {
        v("startPosition", startPosition);
    }
    template <class M>
    static void Methods(M& m) {
        m("ResetDraggable", &DraggableObjects::ResetDraggable);
    }

  private:
    bool CheckObject(const PointerEventData& data);
};

}  // namespace talvo
