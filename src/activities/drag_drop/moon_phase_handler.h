#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/input/drag_handler.h"
#include "platform/input/pointer_down_handler.h"
#include "platform/input/pointer_up_handler.h"

namespace talvo {

class Node;
class GridLayoutGroup;
class MoonPatternsGM;

/// A phase in the tray of "PatternsOfTheMoon": dragged onto the place of the same phase it
/// stays there; dropped anywhere else it goes back to its slot in the tray.
class MoonPhaseHandler : public Component,
                         public PointerDownHandler,
                         public DragHandler,
                         public PointerUpHandler {
  public:
    std::string moonPhaseName;
    Ref<Node> choicesParent;
    Ref<Node> choicesEndParent;
    Ref<GridLayoutGroup> layoutGroup;
    Ref<MoonPatternsGM> moonPatternsGM;
    int siblingIndex = 0;

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    template <class V>
    void Fields(V& v) {
        v("moonPhaseName", moonPhaseName);
        v("choicesParent", choicesParent);
        v("choicesEndParent", choicesEndParent);
        v("layoutGroup", layoutGroup);
        v("moonPatternsGM", moonPatternsGM);
        v("siblingIndex", siblingIndex);
    }

  private:
    bool CheckObject(const PointerEventData& data);
    void SetLayoutEnabled(bool enabled);
};

}  // namespace talvo
