#include "activities/hands_on/slicing_fractions_gm.h"

#include <algorithm>
#include <cmath>

#include "activities/hands_on/hands_on.h"
#include "activities/hands_on/number_text.h"
#include "activities/kit/activity_start.h"
#include "activities/kit/end_panel.h"
#include "activities/kit/flow_named_content.h"
#include "flow/loading_manager.h"
#include "platform/core/node.h"
#include "platform/core/rule_report.h"
#include "platform/core/world.h"
#include "platform/gfx/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/audio_manager.h"
#include "services/extended_lerp.h"
#include "services/shuffler.h"

namespace talvo {

namespace {

constexpr float kEmpty = 0.05f;     // a fill at or below this counts as an empty shape
constexpr float kDeviceSpeed = 15;  // phones and tablets cut faster

}  // namespace

void SlicingFractionsGM::Start() {
    ActivityStart::Begin(world(), finButton, welcomeManager);
    const auto* named = FlowNamedContent::NamedAs<ScriptableSlicingFractionsHolder>(*this);
    if (const ScriptableSlicingFractionsHolder* holder = named ? named : shapesHolder) UseHolder(*holder);
    Shuffler::Shuffle(world(), objectsOrder);
    AssembleShape();
    DevicePlatform device = world().app().platform();
    if (device == DevicePlatform::Android || device == DevicePlatform::IOS) speed = kDeviceSpeed;
}

void SlicingFractionsGM::UseHolder(const ScriptableSlicingFractionsHolder& holder) {
    playing_ = &holder;
    objectsBackG.clear();
    objectsForeG.clear();
    objectsOrder.clear();
    for (const SlicingShape& shape : holder.shapes) {
        objectsOrder.push_back(static_cast<int>(objectsBackG.size()));
        objectsBackG.push_back(shape.background);
        objectsForeG.push_back(shape.foreground);
    }
}

void SlicingFractionsGM::Rules(const SlicingFractionsGM& gm, RuleReport& report) {
    // A holder brings its own shapes (its record's rules check them).
    if (gm.shapesHolder) return;
    const std::size_t shapes = std::min(gm.objectsBackG.size(), gm.objectsForeG.size());
    if (gm.objectsOrder.empty()) report.Warning("/objectsOrder", "at least one shape", "an empty list");
    for (std::size_t i = 0; i < gm.objectsOrder.size(); ++i) {
        const int s = gm.objectsOrder[i];
        if (s < 0 || static_cast<std::size_t>(s) >= shapes)
            report.Warning(
                "/objectsOrder/" + std::to_string(i),
                "a position of both objectsBackG and objectsForeG (below " + std::to_string(shapes) + ")",
                std::to_string(s));
    }
    if (!(gm.fractionAmount > 0 && gm.fractionAmount <= 1))
        report.Warning("/fractionAmount", "a share of the shape above 0 and at most 1",
                       NumberText(gm.fractionAmount));
    if (!(gm.speed > 0)) report.Warning("/speed", "a speed above 0", NumberText(gm.speed));
    if (!gm.fgImage) report.Warning("/fgImage", "the foreground image", "none");
    if (!gm.fgButton) report.Warning("/fgButton", "the shape's button", "none");
}

std::string SlicingFractionsGM::PictureName(const Sprite* picture) {
    if (!picture) return "";
    std::string name = picture->path;
    std::size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) name.erase(0, slash + 1);
    std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

float SlicingFractionsGM::RoundToHundredths(float value) {
    // nearbyint rounds halfway cases to even under the default rounding mode.
    return std::nearbyint(value * 100.0f) / 100.0f;
}

void SlicingFractionsGM::AssembleShape() {
    Image* fg = fgImage.get();
    if (fg) fg->SetFillAmount(1);
    SetButtonInteractable(true);
    currentAmount = 1;
    if (currentShapeIndex < 0 || currentShapeIndex >= static_cast<int>(objectsOrder.size())) {
        LogError(LoadingManager::ActiveSceneName(world()) + ": objectsOrder has no shape at " +
                 std::to_string(currentShapeIndex));
        return;
    }
    const int s = objectsOrder[currentShapeIndex];
    if (s < 0 || s >= static_cast<int>(objectsBackG.size()) || s >= static_cast<int>(objectsForeG.size())) {
        // The shape stays blank but can still be cut and passed, so the activity can end.
        LogError(LoadingManager::ActiveSceneName(world()) + ": no background and foreground picture at " +
                 std::to_string(s) + " (objectsBackG holds " + std::to_string(objectsBackG.size()) +
                 ", objectsForeG " + std::to_string(objectsForeG.size()) + ")");
        return;
    }
    if (Image* bg = bgImage.get()) bg->sprite = objectsBackG[s];
    if (fg) fg->sprite = objectsForeG[s];
    const std::string name = PictureName(objectsBackG[s]);
    LogInfo("Shape is " + name);
    if (fg) ApplyFill(*fg, s, name);
}

void SlicingFractionsGM::ApplyFill(Image& fg, int s, const std::string& name) {
    const SlicingShape* shape = playing_ && s < static_cast<int>(playing_->shapes.size())
                                    ? &playing_->shapes[static_cast<std::size_t>(s)]
                                    : nullptr;
    if (shape) {
        if (Text* hint = hintText.get(); hint && !shape->hint.empty()) hint->text = shape->hint;
        // Each tap cuts one part of what the shape starts with.
        const int parts = std::clamp(shape->parts, 1, ScriptableSlicingFractionsHolder::kMaxParts);
        const bool byName = shape->way == SliceWay::ByPictureName;
        const float start = byName && name == "triangle-divider_obj" ? 0.75f : 1.0f;
        fractionAmount = start / static_cast<float>(parts);
        if (!byName) {
            static constexpr struct {
                SliceWay way;
                FillMethod method;
                int origin;
            } kWays[] = {{SliceWay::Round, FillMethod::Radial360, 2},
                         {SliceWay::HalfRound, FillMethod::Radial180, 2},
                         {SliceWay::Downwards, FillMethod::Vertical, 0},
                         {SliceWay::Sideways, FillMethod::Horizontal, 0}};
            for (const auto& way : kWays)
                if (way.way == shape->way) {
                    fg.fillMethod = way.method;
                    fg.fillOrigin = way.origin;
                }
            return;
        }
    }
    if (name == "triangle-divider_obj") {
        fg.fillMethod = FillMethod::Radial180;
        fg.fillOrigin = 2;  // top
        fg.SetFillAmount(0.75f);
        return;
    }
    fg.fillMethod = name == "rectangle-divider_obj" ? FillMethod::Vertical : FillMethod::Radial360;
}

void SlicingFractionsGM::HandleFillAmount() {
    // A tap while a cut runs is dropped, not queued; after the last shape there is nothing left.
    if (reduceRoutine_.IsRunning() || Finished()) return;
    Image* fg = fgImage.get();
    currentAmount = RoundToHundredths(fg ? fg->fillAmount : 0);
    SetButtonInteractable(false);
    if (currentAmount > kEmpty) {
        reduceRoutine_.Start(*this, _ReduceFill());
        return;
    }
    reduceRoutine_.Kill();
    ++currentShapeIndex;
    if (currentShapeIndex >= static_cast<int>(objectsOrder.size())) {
        ended_ = true;
        ShowEndPanel();
        return;
    }
    if (AudioManager::instance) AudioManager::instance->CorrectAnswerPlay();
    AssembleShape();
}

Routine SlicingFractionsGM::_ReduceFill() {
    // The target is kept on the two-decimal grid the fill is compared on, and never below an
    // empty shape: a fractionAmount that does not divide the start amount ends its last cut
    // at 0 instead of chasing a fill that can never be reached.
    // A cut that would leave no more than an empty shape's sliver ends empty.
    float target = std::max(0.0f, RoundToHundredths(currentAmount - fractionAmount));
    if (target <= kEmpty) target = 0;
    Image* fg = fgImage.get();
    float f = fg ? fg->fillAmount : target;
    const float t = static_cast<float>(world().clock().fixedDeltaTime()) * speed;
    while (target < f) {
        fg = fgImage.get();
        if (!fg) break;
        float r = RoundToHundredths(fg->fillAmount);
        if (r != target) {
            float next = ExtendedLerp::Smootherstep(f, target, t);
            // A step too small to move the value (or no speed at all) lands on the target.
            f = next < f ? next : target;
        } else {
            f = r;
        }
        fg->SetFillAmount(f);
        co_await NextFrame();
    }
    SetButtonInteractable(true);
}

void SlicingFractionsGM::ShowEndPanel() {
    EndPanel::Show(world());
}

void SlicingFractionsGM::SetButtonInteractable(bool interactable) {
    if (Button* button = fgButton.get()) button->interactable = interactable;
}

}  // namespace talvo
