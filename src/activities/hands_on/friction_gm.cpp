#include "activities/hands_on/friction_gm.h"

#include "platform/anim/tweens.h"
#include "platform/audio/audio_source.h"
#include "platform/core/node.h"
#include "platform/core/rule_report.h"

namespace talvo {

namespace {

void SetActive(const Ref<Node>& node, bool active) {
    if (Node* n = node.get()) n->SetActive(active);
}

}  // namespace

// A missing box reads as 0, the one value at which both pushes and MoveBox do nothing.
float FrictionGM::BoxX() const {
    const Node* box = mainBoxRect.get();
    return box ? box->rect().anchoredPosition.x : 0;
}

void FrictionGM::FrictionMoveLeft() {
    // At 215 the push goes on; at -215 it ends here, before the sound.
    if (BoxX() <= 0) return;
    PlaySwipeSound();
    SlideTo(Side::Left);
}

void FrictionGM::FrictionMoveRight() {
    if (BoxX() >= 0) return;
    PlaySwipeSound();
    SlideTo(Side::Right);
}

void FrictionGM::MoveBox() {
    const float x = BoxX();
    if (x < 0)
        SlideTo(Side::Right);
    else if (x > 0)
        SlideTo(Side::Left);
}

void FrictionGM::Rules(const FrictionGM& gm, RuleReport& report) {
    if (!gm.mainBoxRect) report.Warning("/mainBoxRect", "the box", "none");
    const Node* strip = gm.frictionRect.get();
    if (!strip)
        report.Warning("/frictionRect", "the strip under the box", "none");
    else if (strip->ChildCount() < 2)
        report.Warning("/frictionRect", "a strip with its two marks as its first children",
                       std::to_string(strip->ChildCount()) + " children");
}

bool FrictionGM::IsMoving() const {
    return boxTween_.IsActive() || stripTween_.IsActive();
}

void FrictionGM::PlaySwipeSound() {
    if (AudioSource* source = node().GetComponent<AudioSource>()) source->Play();
}

void FrictionGM::SlideTo(Side to) {
    const bool left = to == Side::Left;
    SetActive(arrowLeft, left);
    SetActive(arrowRight, !left);
    // A push during a slide starts both slides again from where the pieces are now.
    boxTween_.Kill();
    stripTween_.Kill();
    if (Node* box = mainBoxRect.get())
        boxTween_ = TweenAnchorPosX(*box, left ? -kBoxX : kBoxX, kBoxSeconds, Snapping::WholeUnits);
    if (Node* strip = frictionRect.get()) {
        stripTween_ = TweenAnchorPosX(*strip, left ? kStripX : -kStripX, kStripSeconds, Snapping::WholeUnits);
        if (Node* rightMark = strip->Child(0)) rightMark->SetActive(!left);
        if (Node* leftMark = strip->Child(1)) leftMark->SetActive(left);
    }
}

}  // namespace talvo
