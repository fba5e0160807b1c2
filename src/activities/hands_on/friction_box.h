#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/input/move_handler.h"
#include "platform/input/pointer_handlers.h"
#include "platform/input/submit_handler.h"

namespace talvo {

class FrictionGM;
class RuleReport;

/// The box of the friction demonstration: a press and release further apart across the
/// screen than `minDistance` (a share of the screen width) is a swipe, passed on to the
/// manager as a push to the left or to the right. With the keyboard focus on the box (a
/// Focusable beside it), the left and right arrows push it that way, Enter to the other side.
class FrictionBox : public Component,
                    public PointerDownHandler,
                    public PointerUpHandler,
                    public MoveHandler,
                    public SubmitHandler {
  public:
    Ref<FrictionGM> frictionGM;
    float minDistance = 0.1f;
    Vec2 startPoint{};
    Vec2 endPoint{};

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    bool OnMove(MoveDirection direction) override;
    void OnSubmit() override;
    /// Authoring: the manager set, a swipe length that a swipe can exceed.
    static void Rules(const FrictionBox& box, RuleReport& report);

    template <class V>
    void Fields(V& v) {
        v("frictionGM", frictionGM);
        v("minDistance", minDistance);
        v("startPoint", startPoint);
        v("endPoint", endPoint);
    }

  private:
    Vec2 ViewportPoint(Vec2 screen) const;
    void CalculateWhichDirection();
    void ResetPoints();
};

}  // namespace talvo
