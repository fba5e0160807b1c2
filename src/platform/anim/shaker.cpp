#include "platform/anim/shaker.h"

#include "platform/anim/tweens.h"
#include "platform/core/world.h"

namespace talvo {

void Shaker::Shake() {
    // A shake already running finishes first: its rest point is the true one.
    if (!tween_.IsActive()) tween_ = TweenShakePosition(node(), seconds, Vec3{strength, 0, 0}, 14, 0);
    if (Node* picture = flash.get()) {
        picture->SetActive(true);
        flashUntil_ = world().clock().time() + seconds + 0.3;
    }
}

void Shaker::Update() {
    if (flashUntil_ < 0 || world().clock().time() < flashUntil_) return;
    flashUntil_ = -1;
    if (Node* picture = flash.get()) picture->SetActive(false);
}

}  // namespace talvo
