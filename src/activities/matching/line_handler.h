#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/gfx/color_gradient.h"
#include "platform/input/pointer_handlers.h"
#include "platform/ui/busy_state.h"

namespace talvo {

struct AudioClip;
class Camera;
class LineRenderer;
class MatchingWordsToImageManager;
class MatchWordToWordGM;
class ImageToImageGM;

/// The line a learner draws from a left item of a matching activity to its right partner. It
/// sits on the left item's child 1 with the polyline it draws (world space, through the
/// scene's orthographic camera) and judges the release: over a right item with the same key
/// the line stays connected and this component switches itself off until the activity resets
/// it; anything else collapses the line. Connected with its line hidden (a set done, the next
/// one not yet there), it is busy: a `BusySign` on its node says so to a tap.
class LineHandler : public Component,
                    public BusyState,
                    public PointerDownHandler,
                    public BeginDragHandler,
                    public DragHandler,
                    public EndDragHandler,
                    public PointerUpHandler {
  public:
    enum class State { Idle, Drawing, Connected };

    std::string correctAnswer;
    Vec3 startPos;
    Vec3 endPos;
    Vec3 mousePos;
    Ref<Camera> cam;
    Ref<LineRenderer> lineRenderer;
    ColorGradient color;
    Ref<MatchingWordsToImageManager> matchingWordsToImageGM;
    Ref<MatchWordToWordGM> matchWordToWordGM;
    Ref<ImageToImageGM> imageToImageGM;
    const AudioClip* audioAnswer = nullptr;
    std::string currentSceneName;

    static constexpr float kLineWidth = 0.2f;

    void Start() override;

    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData&) override {}
    void OnPointerUp(PointerEventData& data) override;

    /// Hides the line and folds its end back onto its start.
    void ResetLineHandler();

    /// Idle, drawing (line shown, end following the pointer) or connected (switched off).
    State CurrentState() const;
    bool IsBusy() const override;

    const std::string& CorrectAnswer() const { return correctAnswer; }
    void SetCorrectAnswer(std::string key) { correctAnswer = std::move(key); }
    const AudioClip* AudioAnswer() const { return audioAnswer; }
    void SetAudioAnswer(const AudioClip* clip) { audioAnswer = clip; }
    void SetMatchingWordsToImageManager(talvo::MatchingWordsToImageManager* gm);
    void SetMatchWordToWordGM(talvo::MatchWordToWordGM* gm);
    void SetImageToImageGM(talvo::ImageToImageGM* gm);

    template <class V>
    void Fields(V& v) {
        v("correctAnswer", correctAnswer);
        v("color", color);
        v("audioAnswer", audioAnswer);
        v("matchingWordsToImageGM", matchingWordsToImageGM);
        v("matchWordToWordGM", matchWordToWordGM);
        v("imageToImageGM", imageToImageGM);
    }

  private:
    LineRenderer* Line();
    Vec3 OwnPoint() const;
    enum class Visibility { Shown, Hidden };
    void ShowLine(Visibility visibility);
    void Collapse();
    bool CheckObject(const PointerEventData& data);
    bool CheckAt(Vec2 world);
    void TellManager();
};

}  // namespace talvo
