/*
 * Turns a horizontal swipe, a left or right move input or a submit into a move of the friction
 * manager's box. Press and release are stored as viewport points, and only a swipe longer than
 * minDistance reaches CalculateWhichDirection, after which the points are cleared. Move input and
 * submit call the manager directly.
 */
#include "activities/hands_on/friction_box.h"

#include <cmath>
#include <string>

#include "activities/hands_on/friction_gm.h"
#include "activities/hands_on/number_text.h"
#include "platform/core/node.h"
#include "platform/core/rule_report.h"
#include "platform/core/world.h"
#include "platform/gfx/camera.h"
#include "platform/input/pointer_event_data.h"

namespace talvo {

// Shares of the screen make the swipe length independent of resolution: without a camera, x = 480
// on a screen 1920 wide gives 0.25. A zero size gives 0 instead of a division by zero.
Vec2 FrictionBox::ViewportPoint(Vec2 screen) const {
    if (Camera* camera = Camera::Main(world())) {
        Vec3 v = camera->ScreenToViewportPoint({screen.x, screen.y, 0});
        return {v.x, v.y};
    }
    Vec2 size = world().screenSize();
    return {size.x > 0 ? screen.x / size.x : 0, size.y > 0 ? screen.y / size.y : 0};
}

void FrictionBox::OnPointerDown(PointerEventData& data) {
    startPoint = ViewportPoint(data.position);
}

void FrictionBox::OnPointerUp(PointerEventData& data) {
    endPoint = ViewportPoint(data.position);
    const float from = std::fabs(startPoint.x);
    const float to = std::fabs(endPoint.x);
    LogInfo(NumberText(from) + "   " + NumberText(to));
    // With minDistance 0.2, a press at 0.3 and a release at 0.6 move the box right, while a
    // release at 0.4 does nothing.
    if (std::fabs(from - to) > minDistance) {
        CalculateWhichDirection();
        ResetPoints();
    }
}

bool FrictionBox::OnMove(MoveDirection direction) {
    FrictionGM* gm = frictionGM.get();
    if (!gm || (direction != MoveDirection::Left && direction != MoveDirection::Right)) return false;
    // The box keeps the focus on both arrows, also when it already stands on that side.
    if (direction == MoveDirection::Left)
        gm->FrictionMoveLeft();
    else
        gm->FrictionMoveRight();
    return true;
}

// Submit carries no direction, so the box's place decides: right of its anchor it goes left,
// otherwise right.
void FrictionBox::OnSubmit() {
    FrictionGM* gm = frictionGM.get();
    if (!gm || !gm->mainBoxRect) return;
    if (gm->mainBoxRect->rect().anchoredPosition.x > 0)
        gm->FrictionMoveLeft();
    else
        gm->FrictionMoveRight();
}

void FrictionBox::Rules(const FrictionBox& box, RuleReport& report) {
    if (!box.frictionGM) report.Warning("/frictionGM", "the scene's FrictionGM", "none");
    // The negated test also catches NaN, which fails both comparisons.
    if (!(box.minDistance > 0 && box.minDistance < 1))
        report.Warning("/minDistance", "a share of the screen width between 0 and 1",
                       NumberText(box.minDistance));
}

void FrictionBox::CalculateWhichDirection() {
    FrictionGM* gm = frictionGM.get();
    if (!gm) return;
    if (startPoint.x > endPoint.x)
        gm->FrictionMoveLeft();
    else
        gm->FrictionMoveRight();
}

void FrictionBox::ResetPoints() {
    startPoint = {0, 0};
    endPoint = {0, 0};
}

}  // namespace talvo
