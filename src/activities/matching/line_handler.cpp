#include "activities/matching/line_handler.h"

#include "activities/kit/answer_feedback.h"
#include "activities/matching/image_to_image_gm.h"
#include "activities/matching/line_handler_end.h"
#include "activities/matching/match_word_to_word_gm.h"
#include "activities/matching/matching_words_to_image_manager.h"
#include "flow/loading_manager.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/gfx/camera.h"
#include "platform/gfx/line_renderer.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"

namespace talvo {

namespace {

Vec3 Flat(Vec3 p) {
    return {p.x, p.y, 0};
}

Vec2 ToWorld(Camera* camera, Vec2 screen) {
    if (!camera) return screen;  // no camera: screen and world coincide
    Vec3 p = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {p.x, p.y};
}

}  // namespace

void LineHandler::Start() {
    lineRenderer = node().GetComponent<LineRenderer>();
    if (LineRenderer* line = Line()) {
        line->startWidth = kLineWidth;
        line->endWidth = kLineWidth;
        line->useWorldSpace = true;
        if (line->positionCount() < 2) line->SetPositionCount(2);
        // Idle means hidden, whatever the scene left the line as.
        line->SetEnabled(false);
    }
    cam = Camera::Main(world());
    currentSceneName = LoadingManager::ActiveSceneName(world());
}

LineRenderer* LineHandler::Line() {
    return lineRenderer.get();
}

Vec3 LineHandler::OwnPoint() const {
    return Flat(node().WorldPosition());
}

void LineHandler::ShowLine(Visibility visibility) {
    if (LineRenderer* line = Line()) line->SetEnabled(visibility == Visibility::Shown);
}

void LineHandler::OnPointerDown(PointerEventData&) {
    ShowLine(Visibility::Shown);
    if (LineRenderer* line = Line()) line->SetColorGradient(color);
    // A press alone shows a dot at the start, not the line of an earlier try.
    startPos = OwnPoint();
    if (LineRenderer* line = Line()) {
        line->SetPosition(0, startPos);
        line->SetPosition(1, startPos);
    }
    node().SetAsLastSibling();
}

void LineHandler::OnDrag(PointerEventData& data) {
    Vec2 world = ToWorld(cam.get(), data.position);
    mousePos = {world.x, world.y, 0};
    ShowLine(Visibility::Shown);
    startPos = OwnPoint();
    endPos = {mousePos.x, mousePos.y, 0};
    if (LineRenderer* line = Line()) {
        line->SetPosition(0, startPos);
        line->SetPosition(1, endPos);
    }
    node().SetAsLastSibling();
}

void LineHandler::OnPointerUp(PointerEventData& data) {
    // A press that ends without a release (focus lost, pointer out of the window, scene
    // change) is a release over empty space, wherever the pointer was last.
    if (!data.cancelled && CheckObject(data)) {
        AnswerFeedback::PlayEffect(AnswerFeedback::Verdict::Right);
        TellManager();
        return;
    }
    Collapse();
}

// The wrong-release path: the line folds onto its start and hides.
void LineHandler::Collapse() {
    AnswerFeedback::PlayEffect(AnswerFeedback::Verdict::Wrong);
    AnswerFeedback::Cue(AnswerFeedback::Verdict::Wrong);  // the shaking cross, seen without sound
    startPos = OwnPoint();
    endPos = startPos;
    if (LineRenderer* line = Line()) {
        line->SetPosition(0, startPos);
        line->SetPosition(1, endPos);
    }
    ShowLine(Visibility::Hidden);
}

bool LineHandler::CheckObject(const PointerEventData& data) {
    // The camera is looked up afresh: the release may come after a scene's camera changed.
    return CheckAt(ToWorld(Camera::Main(world()), data.position));
}

bool LineHandler::CheckAt(Vec2 world) {
    Physics2D& physics = this->world().System<Physics2D>();
    if (!physics.OverlapPoint(world)) return false;
    bool matched = false;
    // Every hit is judged, so a wrong item lying over the right one cannot hide the match.
    for (Collider2D* hit : physics.OverlapPointAll(world)) {
        auto* end = hit->node().GetComponent<LineHandlerEnd>();
        if (!end) continue;
        if (end->answer == correctAnswer) {
            AnswerFeedback::PlayEffect(AnswerFeedback::Verdict::Right);
            endPos = Flat(hit->node().WorldPosition());
            if (LineRenderer* line = Line()) line->SetPosition(1, endPos);
            SetEnabled(false);
            matched = true;
        } else {
            AnswerFeedback::PlayEffect(AnswerFeedback::Verdict::Wrong);
        }
    }
    return matched;
}

void LineHandler::TellManager() {
    if (currentSceneName == "MatchingWordsToImage") {
        if (matchingWordsToImageGM) matchingWordsToImageGM->CorrectMatch(audioAnswer);
    } else if (currentSceneName == "MatchingWordsToWords") {
        if (matchWordToWordGM) matchWordToWordGM->CorrectMatch(audioAnswer);
    } else if (currentSceneName == "MatchingImageToImage") {
        if (imageToImageGM) imageToImageGM->CorrectMatch(audioAnswer);
    }
}

void LineHandler::ResetLineHandler() {
    ShowLine(Visibility::Hidden);
    if (LineRenderer* line = Line()) line->SetPosition(1, startPos);
}

LineHandler::State LineHandler::CurrentState() const {
    if (!enabled()) return State::Connected;
    const LineRenderer* line = lineRenderer.get();
    return line && line->enabled() ? State::Drawing : State::Idle;
}

bool LineHandler::IsBusy() const {
    const LineRenderer* line = lineRenderer.get();
    return !enabled() && line && !line->enabled();
}

void LineHandler::SetMatchingWordsToImageManager(talvo::MatchingWordsToImageManager* gm) {
    matchingWordsToImageGM = gm;
}

void LineHandler::SetMatchWordToWordGM(talvo::MatchWordToWordGM* gm) {
    matchWordToWordGM = gm;
}

void LineHandler::SetImageToImageGM(talvo::ImageToImageGM* gm) {
    imageToImageGM = gm;
}

}  // namespace talvo
