#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/input/pointer_handlers.h"

namespace talvo {

class Dropdown;

/// The open option list of a dropdown: a drag on it scrolls the options by whole rows when
/// they do not all fit on the screen; a tap on it between the options (the scroll bar) keeps
/// the list open.
class DropdownList : public Component,
                     public BeginDragHandler,
                     public DragHandler,
                     public PointerClickHandler {
  public:
    Ref<Dropdown> dropdown;
    /// The height of one option row on screen, in pixels.
    float rowPixels = 60;

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnPointerClick(PointerEventData&) override {}

  private:
    float pending_ = 0;
};

}  // namespace talvo
