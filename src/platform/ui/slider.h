#pragma once

#include "platform/core/event.h"
#include "platform/core/field.h"
#include "platform/core/node.h"
#include "platform/core/ref.h"
#include "platform/input/move_handler.h"
#include "platform/input/pointer_handlers.h"
#include "platform/input/submit_handler.h"
#include "platform/ui/layout_hook.h"
#include "platform/ui/selectable.h"

namespace talvo {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
TALVO_ENUM_NAMES(SliderDirection, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom");

/// A value between `minValue` and `maxValue`, set by pressing or dragging along the slider's
/// rectangle. `fillRect` stretches from the start to the value, `handleRect` sits at the value.
/// `onValueChanged` fires with the value (bindings from the sender get the slider).
/// With the keyboard focus, the arrows along its direction move the value by a tenth of the
/// range (one with whole numbers), and Enter (or a switch) steps it up, from the top back to
/// the bottom.
class Slider : public Selectable,
               public LayoutHook,
               public PointerDownHandler,
               public BeginDragHandler,
               public DragHandler,
               public MoveHandler,
               public SubmitHandler {
  public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<Node> fillRect;
    Ref<Node> handleRect;
    Event onValueChanged;

    void Start() override;
    void OnLayout() override { UpdateVisuals(); }
    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    bool OnMove(MoveDirection direction) override;
    void OnSubmit() override;
    /// The keyboard step towards maxValue: a tenth of the range, or one with whole numbers.
    float KeyStep() const;

    /// Clamps (and rounds with whole numbers); fires `onValueChanged` when it changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// 0..1 along the range.
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    /// Places the fill and the handle for the value.
    void UpdateVisuals();
    /// The value a pointer at this screen point would set.
    float ValueAtScreenPoint(Vec2 screen) const;
    /// The screen point of a value along the slider (its centre line).
    Vec2 ScreenPointOfValue(float v) const;

    template <class V>
    void Fields(V& v) {
        Selectable::Fields(v);
        v("minValue", minValue);
        v("maxValue", maxValue);
        v("value", value);
        v("wholeNumbers", wholeNumbers);
        v("direction", direction);
        v("fillRect", fillRect);
        v("handleRect", handleRect);
        v("onValueChanged", onValueChanged);
    }

  private:
    float Clamped(float v) const;
};

}  // namespace talvo
