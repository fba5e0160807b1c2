#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/input/pointer_handlers.h"

namespace talvo {

/// Routes the pointer events of its node to authored bindings (and code listeners), so a
/// template can send a press or a release to any component's method. Each event fires with
/// this trigger as the sender.
class EventTrigger : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler,
                     public DropHandler {
  public:
    Event onPointerDown;
    Event onPointerUp;
    Event onPointerClick;
    Event onBeginDrag;
    Event onDrag;
    Event onEndDrag;
    Event onDrop;

    void OnPointerDown(PointerEventData&) override { onPointerDown.Invoke(this); }
    void OnPointerUp(PointerEventData&) override { onPointerUp.Invoke(this); }
    void OnPointerClick(PointerEventData&) override { onPointerClick.Invoke(this); }
    void OnBeginDrag(PointerEventData&) override { onBeginDrag.Invoke(this); }
    void OnDrag(PointerEventData&) override { onDrag.Invoke(this); }
    void OnEndDrag(PointerEventData&) override { onEndDrag.Invoke(this); }
    void OnDrop(PointerEventData&) override { onDrop.Invoke(this); }

    template <class V>
    void Fields(V& v) {
        v("onPointerDown", onPointerDown);
        v("onPointerUp", onPointerUp);
        v("onPointerClick", onPointerClick);
        v("onBeginDrag", onBeginDrag);
        v("onDrag", onDrag);
        v("onEndDrag", onEndDrag);
        v("onDrop", onDrop);
    }
};

}  // namespace talvo
