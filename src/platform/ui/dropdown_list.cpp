#include "platform/ui/dropdown_list.h"

#include <cmath>

#include "platform/ui/dropdown.h"

namespace talvo {

void DropdownList::OnBeginDrag(PointerEventData&) {
    pending_ = 0;
}

void DropdownList::OnDrag(PointerEventData& data) {
    Dropdown* owner = dropdown.get();
    if (!owner || rowPixels <= 0) return;
    // Moving the finger up brings the later options into view.
    pending_ += data.delta.y;
    int rows = static_cast<int>(std::trunc(pending_ / rowPixels));
    if (rows == 0) return;
    pending_ -= static_cast<float>(rows) * rowPixels;
    owner->ScrollBy(rows);
}

}  // namespace talvo
