#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/time/routine.h"
#include "platform/time/routine_handle.h"

namespace talvo {

class Button;
class Image;
class Node;
class RuleReport;
class Text;
class WelcomeManager;
struct ScriptableSlicingFractionsHolder;
struct SlicingShape;
struct Sprite;

/// Slicing a shape into fractions ("SlicingFractions"): each tap on the shape cuts one
/// `fractionAmount` off the foreground's fill with a smooth animation; a tap on the empty
/// shape moves on to the next one with the correct-answer sound, and after the last shape the
/// end panel is shown. The background picture's name decides how the foreground empties.
/// A holder of shapes (`shapesHolder`, or the one the flow names for the scene) plays instead
/// of the two picture lists, each shape with its own number of parts, way of emptying and hint.
class SlicingFractionsGM : public Component {
  public:
    std::vector<const Sprite*> objectsBackG;
    std::vector<const Sprite*> objectsForeG;
    Ref<Image> bgImage;
    Ref<Image> fgImage;
    Ref<Button> fgButton;
    std::vector<int> objectsOrder{0, 1, 2};
    int currentShapeIndex = 0;
    float fractionAmount = 0.25f;
    float currentAmount = 1;
    float speed = 7;
    Ref<Node> finButton;
    Ref<WelcomeManager> welcomeManager;
    const ScriptableSlicingFractionsHolder* shapesHolder = nullptr;
    Ref<Text> hintText;  // where a holder's shape writes its hint

    void Start() override;

    /// One tap on the shape (the scene binds the shape's button to it).
    void HandleFillAmount();
    /// True while a cut animation runs.
    bool IsCutting() const { return reduceRoutine_.IsRunning(); }
    /// True once the end panel has been shown.
    bool Finished() const { return ended_; }

    /// Authoring: every shape of the order has both pictures; a cut and a speed above 0.
    static void Rules(const SlicingFractionsGM& gm, RuleReport& report);
    /// The name a picture goes by: its file name without folder and extension.
    static std::string PictureName(const Sprite* picture);
    /// `value` rounded to two decimals, a value exactly halfway going to the even neighbour.
    static float RoundToHundredths(float value);

    template <class V>
    void Fields(V& v) {
        v("objectsBackG", objectsBackG);
        v("objectsForeG", objectsForeG);
        v("bgImage", bgImage);
        v("fgImage", fgImage);
        v("fgButton", fgButton);
        v("objectsOrder", objectsOrder);
        v("currentShapeIndex", currentShapeIndex);
        v("fractionAmount", fractionAmount);
        v("currentAmount", currentAmount);
        v("speed", speed);
        v("finButton", finButton);
        v("welcomeManager", welcomeManager);
        v("shapesHolder", shapesHolder);
        v("hintText", hintText);
    }
    template <class M>
    static void Methods(M& m) {
        m("HandleFillAmount", &SlicingFractionsGM::HandleFillAmount);
    }

  private:
    void AssembleShape();
    Routine _ReduceFill();
    void ShowEndPanel();
    void SetButtonInteractable(bool interactable);
    /// Takes the holder's shapes in place of the picture lists.
    void UseHolder(const ScriptableSlicingFractionsHolder& holder);
    /// The fill style of shape `s`: how it empties and from where, its start amount.
    void ApplyFill(Image& fg, int s, const std::string& pictureName);

    RoutineHandle reduceRoutine_;
    const ScriptableSlicingFractionsHolder* playing_ = nullptr;  // the holder in play, if any
    bool ended_ = false;
};

}  // namespace talvo
