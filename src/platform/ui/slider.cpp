/*
 * Converts between a value, its 0..1 position along the range and a screen point, and moves the
 * fill and handle to match. Pointer, arrow and submit input all end in SetValue, which clamps,
 * updates the visuals and then notifies. Layout passes redo the visuals from the stored value
 * without notifying. The range may run backwards, with minValue above maxValue.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/ui/canvas.h"

namespace talvo {

void Slider::Start() {
    // Brings an authored value into range without firing the event.
    value = Clamped(value);
    UpdateVisuals();
}

float Slider::Clamped(float v) const {
    // std::clamp needs its bounds in order, so a backwards range is sorted first.
    float lo = std::min(minValue, maxValue);
    float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValueWithoutNotify(float v) {
    value = Clamped(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    float before = value;
    SetValueWithoutNotify(v);
    // Compares the clamped result, so dragging on past an end fires nothing more.
    if (value != before) onValueChanged.Invoke(this, BindingArg{value});
}

float Slider::normalizedValue() const {
    float range = maxValue - minValue;
    // An empty range would divide by zero; it reads as the start.
    if (range == 0) return 0;
    // Value and range share a sign when the range runs backwards: from 10 to 0, a value of 2 gives
    // -8 / -10 = 0.8.
    return Clamp01((value - minValue) / range);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * Clamp01(t));
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    // The fill stretches from the start edge to the value; the handle's anchors sit at the value.
    if (Node* fill = fillRect.get()) {
        RectTransform& r = fill->rect();
        // At t = 0.25 a reversed fill spans 0.75 to 1, and a forward one spans 0 to 0.25.
        float lo = reversed ? 1 - t : 0;
        float hi = reversed ? 1 : t;
        if (vertical) {
            r.anchorMin = {0, lo};
            r.anchorMax = {1, hi};
        } else {
            r.anchorMin = {lo, 0};
            r.anchorMax = {hi, 1};
        }
    }
    if (Node* handle = handleRect.get()) {
        RectTransform& r = handle->rect();
        float at = reversed ? 1 - t : t;
        if (vertical) {
            r.anchorMin = {0, at};
            r.anchorMax = {1, at};
        } else {
            r.anchorMin = {at, 0};
            r.anchorMax = {at, 1};
        }
    }
}

float Slider::ValueAtScreenPoint(Vec2 screen) const {
    Rect r = Canvas::ScreenRectOf(node());
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    float extent = vertical ? r.height : r.width;
    // For a rectangle at x 100 and 200 wide, a press at 150 gives 0.25: 2.5 on a range of 0 to 10,
    // or 7.5 when reversed. A rectangle without extent gives 0 before any reversal.
    float t = extent > 0 ? (vertical ? (screen.y - r.y) : (screen.x - r.x)) / extent : 0;
    t = Clamp01(t);
    if (reversed) t = 1 - t;
    return Clamped(minValue + (maxValue - minValue) * t);
}

// The inverse of ValueAtScreenPoint, with v clamped and rounded first, so the point is that of a
// value the slider can hold.
Vec2 Slider::ScreenPointOfValue(float v) const {
    Rect r = Canvas::ScreenRectOf(node());
    float range = maxValue - minValue;
    float t = range == 0 ? 0 : Clamp01((Clamped(v) - minValue) / range);
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    if (reversed) t = 1 - t;
    Vec2 c = r.Center();
    if (vertical) return {c.x, r.y + r.height * t};
    return {r.x + r.width * t, c.y};
}

void Slider::OnPointerDown(PointerEventData& data) {
    if (IsInteractable()) SetValue(ValueAtScreenPoint(data.position));
}

void Slider::OnBeginDrag(PointerEventData& data) {
    if (IsInteractable()) SetValue(ValueAtScreenPoint(data.position));
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) SetValue(ValueAtScreenPoint(data.position));
}

}  // namespace talvo

namespace talvo {

float Slider::KeyStep() const {
    // Signed: towards maxValue.
    if (wholeNumbers) return maxValue >= minValue ? 1.0f : -1.0f;
    return (maxValue - minValue) / 10;
}

bool Slider::OnMove(MoveDirection d) {
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    float sign = 0;
    if (vertical && (d == MoveDirection::Up || d == MoveDirection::Down))
        sign = d == MoveDirection::Up ? 1 : -1;
    if (!vertical && (d == MoveDirection::Left || d == MoveDirection::Right))
        sign = d == MoveDirection::Right ? 1 : -1;
    if (sign == 0) return false;  // across the slider: the focus moves on
    // On a RightToLeft slider the Left arrow moves towards maxValue, matching the way the handle
    // travels.
    if (reversed) sign = -sign;
    // An arrow along the slider is consumed even when the slider is not interactable or already at
    // its end.
    if (IsInteractable()) SetValue(value + sign * KeyStep());
    return true;
}

void Slider::OnSubmit() {
    if (!IsInteractable()) return;
    // Past the top it starts again from the bottom, so one switch reaches every value.
    bool atTop = std::abs(value - maxValue) <= std::abs(KeyStep()) * 0.01f;
    // The tolerance is a hundredth of a step, since repeated float steps of 0.1 may not land
    // exactly on 1. A step that overshoots is clamped to the top first, so 0.95 goes to 1 and the
    // next press to 0.
    SetValue(atTop ? minValue : value + KeyStep());
}

}  // namespace talvo
