#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/input/drag_handler.h"
#include "platform/input/pointer_down_handler.h"
#include "platform/input/pointer_up_handler.h"

namespace talvo {

class Node;
class SequencEventsGM;
class VerticalLayoutGroup;

/// An event text of the sequencing board that the learner drags onto its row: dropped on a
/// row of the same event it snaps there and stays; anywhere else it goes under `rowParent`.
class DraggingHandler : public Component,
                        public PointerDownHandler,
                        public DragHandler,
                        public PointerUpHandler {
  public:
    std::string handlerName;
    Ref<Node> choicesParent;
    Ref<Node> rowParent;
    Ref<VerticalLayoutGroup> layoutGroup;
    Vec3 endPosition;
    Ref<SequencEventsGM> sequencEventsGM;

    void SetHandlerName(std::string name) { handlerName = std::move(name); }
    void SetChoiceParent(Node* parent);
    void SetRowParent(Node* parent);
    void SetLayoutGroup(VerticalLayoutGroup* group);
    void SetSequencEventsGM(SequencEventsGM* manager);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    template <class V>
    void Fields(V& v) {
        v("handlerName", handlerName);
        v("choicesParent", choicesParent);
        v("rowParent", rowParent);
        v("layoutGroup", layoutGroup);
        v("endPosition", endPosition);
        v("sequencEventsGM", sequencEventsGM);
    }

  private:
    bool CheckObject(const PointerEventData& data);
    /// The returned row goes once no choice is left in it.
    void HideEmptyReturnRow();
};

}  // namespace talvo
